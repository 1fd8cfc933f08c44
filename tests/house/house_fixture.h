// A small house-game rig for the unit tests: the GameVariables with numbered silent
// clips, the "Sounds" player, the screens a room switches to, and one room with three
// garbage pieces, three cracks, the paint and the wall, three decorations and their
// silhouettes, wired as the scene setup wires them. Runs on a fresh engine with the
// virtual clock, in-memory preferences and a cache folder of its own.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "house/drag_object.h"
#include "house/game_variables.h"
#include "house/room.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

class HouseTest : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A bare object with an image (a hit target) at a centre, optionally with a trigger.
  pf::Object& node(pf::Object* parent, const std::string& name, pf::Vec2 at, pf::Vec2 size, bool picture = true);
  pf::Collider2D& area(pf::Object& o, bool on = true);

  // Builds the GameVariables, the "Sounds" player, the screens and the overlay into a
  // scene "HouseRig" with `extra` added, loads it and runs one frame.
  void rig(const std::function<void()>& extra = {});
  // The room, made inside rig(): DialogueIndex as given, shown or hidden.
  Room& buildRoom(int dialogueIndex, bool shown = true);

  // Pointer helpers through the real input path (design pixels = window pixels here).
  void press(pf::Vec2 at);
  void moveTo(pf::Vec2 to, int steps = 8);
  void release();
  void dragTo(pf::Object& o, pf::Vec2 to);
  void tapOn(pf::Object& o);
  static pf::Vec2 centre(const pf::Object& o) { return o.worldRect().center(); }

  // Effect names started since the last call ("clip3" is sound number 3).
  std::vector<std::string> effects();
  static bool has(const std::vector<std::string>& v, const std::string& s);
  static std::string clip(int n) { return "clip" + std::to_string(n); }
  const std::vector<std::string>& spoken() { return engine->audio().spoken(); }

  pf::Object* obj(const std::string& name) { return engine->FindAllNamed(name, true).empty() ? nullptr : engine->FindAllNamed(name, true).front(); }
  static bool shown(const pf::Ref<pf::Object>& o) { return o && o->activeInHierarchy(); }

  std::filesystem::path cache() const { return cacheDir_; }

  std::unique_ptr<TempDir> data_;
  std::filesystem::path cacheDir_;
  GameVariables* gv = nullptr;
  Room* room = nullptr;
  pf::Ref<pf::Object> homeScreen, backScreen, shareScreen, loading;
  pf::Ref<pf::Image> captureImage;
  std::vector<DragObject*> garbage, decor;
  DragObject* brush = nullptr;
  DragObject* paint = nullptr;
  pf::Object* wall = nullptr;
  std::vector<pf::Object*> cracks, silhouettes;

 private:
  std::function<void()> extra_;
  pf::Vec2 pointer_;
};

// A solid picture of w x h, every pixel (r, g, b, 255).
pf::ImageRGBA SolidImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Writes bytes to a file as they are (for planting broken pictures).
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> PngOf(const pf::ImageRGBA& image);
