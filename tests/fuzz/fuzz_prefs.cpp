// The preference decoder: any bytes decode or are refused with a reason, and whatever
// decodes encodes back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/prefs/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Raw, and framed with a right header so that the entries are parsed too.
  for (const std::string& input : {std::string(text), pf::Prefs::frame(text)}) {
    std::string why;
    auto map = pf::Prefs::decode(input, why);
    if (!map) {
      if (why.empty()) std::abort();  // a refusal always says why
      continue;
    }
    auto again = pf::Prefs::decode(pf::Prefs::encode(*map), why);
    if (!again || *again != *map) std::abort();
  }
  return 0;
}
