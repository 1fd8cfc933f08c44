// Small helpers shared by the garage's components: showing objects that may be gone,
// turning a tyre to an angle, the length of an animation clip, and the garage sounds.
#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

// Copy and type support for a garage component that decides for itself when it needs
// its Update (PF_COMPONENT would say "every frame"): the class defines hasUpdate().
#define MD_GARAGE_COMPONENT(Class)                                                              \
 public:                                                                                     \
  std::shared_ptr<::pf::Component> clone() const override { return std::make_shared<Class>(*this); } \
  const char* typeName() const override { return #Class; }                                   \
                                                                                             \
 private:

namespace garage {

// Shows or hides the object when it still exists; a missing one is skipped.
void show(const pf::Ref<pf::Object>& o, bool on);
void show(pf::Object* o, bool on);
template <class C>
void show(const pf::Ref<C>& c, bool on) {
  if (auto* p = c.get()) show(p->object(), on);
}

// Sets the object's rotation on the canvas to `degrees` counter-clockwise, the way the
// tyre angles are counted (the canvas itself turns clockwise for a positive angle).
void setWorldZ(pf::Object& o, float degrees);

// Length in seconds of the first clip called `clip` in the object's animator; 0 when
// the object, its animator or the clip is missing. Logs "Animation time is: <length>".
float animationLength(pf::Object* o, const std::string& clip);

// The image's colour with its opacity set to tenths / 10, kept inside 0..1.
void setAlphaTenths(pf::Image& img, int tenths);

// The single-instance rule of the garage's shared components: `self` becomes the
// instance unless another live one holds it; then `self` stands down (the shell's
// rule: its object goes, or only itself when it shares the live one's object) and
// claim() returns false.
bool claimOrStandDown(pf::Component& self, pf::Component* live, const std::string& what);
template <class T>
bool claim(pf::Ref<T>& slot, T& self, const std::string& what) {
  if (!claimOrStandDown(self, slot.get(), what)) return false;
  slot = self.template ref<T>();
  return true;
}

// Plays or stops a garage sound through the scene's SoundManager1, if it has one.
void play(const std::string& sound);
void stop(const std::string& sound);

}  // namespace garage
