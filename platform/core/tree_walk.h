// Walks over the scene tree shared by the engine's files.
#pragma once
#include "platform/core/object.h"

namespace pf::detail {

// Visits o and its descendants whose own flag is set, parents first.
template <class F>
void walkShown(Object& o, F&& f) {
  if (!o.activeSelf()) return;
  f(o);
  auto kids = o.children();  // the visitor may reparent or create objects
  for (auto& c : kids) walkShown(*c, f);
}

// Visits o and every descendant, parents first.
template <class F>
void walkAll(Object& o, F&& f) {
  f(o);
  auto kids = o.children();
  for (auto& c : kids) walkAll(*c, f);
}

}  // namespace pf::detail
