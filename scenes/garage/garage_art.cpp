// Pieces shared by the garage's scene builders: picture buttons, vehicles with their
// wheels and the sound table.
#include "platform/audio/audio.h"
#include "scenes/garage/garage_setup.h"
#include "shell/sound_manager1.h"

namespace scenes::garage {

pf::Button& roundButton(pf::Object* parent, const std::string& name, pf::Vec2 centre, const std::string& picture,
                        std::function<void()> onClick, float side) {
  // Height is 17/16 of the width: the default side of 160 gives 160 x 170, and a side of 300 gives
  // 300 x 318.75.
  return kit::makeButton(parent, name, centre, {side, side * 17 / 16}, kit::pictureLook(picture), std::move(onClick));
}

pf::Object& vehicle(pf::Object* parent, const std::string& name, const std::string& picture, pf::Vec2 centre,
                    float scale, const std::string& front, const std::string& back) {
  auto& body = kit::picture(parent, name, picture, centre, {kBody.x * scale, kBody.y * scale});
  // The picture must fill the whole box, because the wheel wells are measured from that box and
  // not from the picture's own proportions.
  body.preserveAspect = false;
  const float side = kWheel * scale;
  // Wheels are placed in canvas coordinates, with offset and size scaled together: for a centre of
  // 760, 640 at scale 1 the front wheel lands at 500, 750.
  for (auto [wheel, well] : {std::pair{front, kFrontWell}, std::pair{back, kBackWell}})
    kit::picture(body.object(), wheel, "garage/wheel", centre + well * scale, {side, side}).raycastTarget = false;
  return *body.object();
}

void soundManager(std::initializer_list<const char*> names) {
  auto& audio = pf::Engine::get().audio();
  pf::Object& o = kit::node(nullptr, "SoundManager1", {0, 0}, {0, 0});
  auto& m = o.Add<SoundManager1>();
  for (const char* n : names) {
    Sound1 s;
    s.audioName = n;
    s.bGsound = audio.clip(n);
    // The std::string makes this compare text, not pointers; only this exact name loops.
    s.loop = std::string(n) == "BGSound";
    s.volume = s.loop ? 0.35f : 1;  // the loop sits under the effects and the voice
    m.soundsArray.push_back(std::move(s));
  }
}


}  // namespace scenes::garage
