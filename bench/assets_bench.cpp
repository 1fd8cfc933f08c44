// Asset figures in one run, printed (never a pass/fail):
//  1. texture memory of the menu and both mall scenes on the software renderer: as
//     loaded, with every store and panel of the mall shown, and with every object shown;
//  2. for each scene, the time to decode and upload every picture its objects refer to,
//     from a cold texture cache, through the renderer's loader and on one thread;
//  3. the size of the baked res/ folder, and what all its pictures take decoded.
//
//   assets_bench            (MARKET_DAY_RES points at res/, else the build's own)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "mall/mall_controller.h"
#include "platform/core/engine.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_loader.h"
#include "platform/render/renderer.h"
#include "platform/prefs/prefs.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/ui/draw.h"
#include "platform/ui/image.h"
#include "platform/ui/particles.h"
#include "platform/ui/sprite.h"
#include "scenes/registry.h"
#include "shell/constants.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr double kMiB = 1024.0 * 1024.0;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void settle(pf::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

// ---- 1. texture memory ----------------------------------------------------------

void printMemory(const char* what, const pf::Renderer& r) {
  auto st = r.stats();
  std::printf("  %-28s %4zu pictures %7.1f MiB + %3zu labels %6.1f MiB = %7.1f MiB\n", what, st.pictures,
              double(st.pictureBytes) / kMiB, st.texts, double(st.textBytes) / kMiB,
              double(st.pictureBytes + st.textBytes) / kMiB);
}

void show(pf::Object* o) {
  for (; o; o = o->parent()) o->SetActive(true);
}

// Every store root and panel the controller holds, with the objects above them.
void showStores(MallController& c) {
  using P = MallController::Panel MallController::*;
  static constexpr P kPanels[] = {
      &MallController::levelSelection,      &MallController::gasStation,
      &MallController::candyShop,           &MallController::suoerStore,
      &MallController::quickMart,           &MallController::L_loadingPanel,
      &MallController::ModePanel,           &MallController::ModePanelForDress,
      &MallController::groceryGroundFloorPanel, &MallController::pinPanel,
      &MallController::textPanel,           &MallController::fillingPanel,
      &MallController::G_loadingPanel,      &MallController::C_loadingPanel,
      &MallController::C_donePanel,         &MallController::candyShoppingPanel,
      &MallController::cashierPanel,        &MallController::candycheckoutParent,
      &MallController::candyBillPanel,      &MallController::shoeShopPanel,
      &MallController::Q_loadingPanel,      &MallController::fungusPanel,
      &MallController::placementPanel,      &MallController::congratsPanel,
      &MallController::dressupPanel,        &MallController::checkoutParent,
      &MallController::billPanel,           &MallController::S_donePanel,
      &MallController::S_loadingPanel,      &MallController::groceryShoppingPanel,
      &MallController::CheckoutPanel,       &MallController::groceryCashierPanel,
      &MallController::ModeCashierPanel,    &MallController::bag,
      &MallController::cashMachineObj,      &MallController::tagMachineObj,
      &MallController::calculatorPanel,
  };
  for (P p : kPanels) show((c.*p).get());
}

void textureMemory(pf::Engine& engine, const std::string& scene) {
  if (!engine.hasScene(scene)) {
    std::printf("  %s: not registered\n", scene.c_str());
    return;
  }
  engine.LoadSceneNow(scene);
  settle(engine, 6);
  pf::OffscreenTarget target;  // a fresh renderer: nothing cached from other scenes
  if (!target.ok()) return;
  std::printf("%s:\n", scene.c_str());
  target.render(engine);
  printMemory("as loaded", *target.renderer());
  if (MallController* c = findMallController()) {
    showStores(*c);
    target.render(engine);
    printMemory("stores and panels shown", *target.renderer());
  }
  // Upper bound for what the scene can show at once: everything switched on, items
  // stacked on one another included.
  std::vector<pf::Object*> all;
  engine.forEachObject([&](pf::Object& o) {
    all.push_back(&o);
    return true;
  });
  for (pf::Object* o : all) o->SetActive(true);
  target.render(engine);
  printMemory("every object shown", *target.renderer());
}

// ---- 2. picture load time --------------------------------------------------------

// Every sprite the scene's objects refer to, inactive ones included, and the picture
// lists the mall controller swaps in while playing.
std::vector<pf::SpriteRef> scenePictures(pf::Engine& engine, size_t& missing) {
  std::vector<pf::SpriteRef> out;
  std::unordered_set<const pf::Sprite*> seen;
  missing = 0;
  auto add = [&](const pf::SpriteRef& s) {
    if (!s || !seen.insert(s.get()).second) return;
    if (s->missing) ++missing;
    else out.push_back(s);
  };
  engine.forEachObject([&](pf::Object& o) {
    for (auto* img : o.GetAll<pf::Image>()) add(img->sprite);
    for (auto* p : o.GetAll<pf::ParticleBurst>()) add(p->sprite);
    return true;
  });
  if (MallController* c = findMallController())
    for (auto* list : {&c->candyShopimages, &c->quickMartimages, &c->groceryShopimages, &c->machineIcons})
      for (auto& s : *list) add(s);
  return out;
}

void loadTimes(pf::Engine& engine) {
  std::printf("%-18s %8s %10s %12s %12s %13s %10s\n", "scene", "pictures", "MiB", "renderer ms", "ms/picture",
              "1 thread ms", "ms/picture");
  for (int i = 0; i < engine.sceneCountInBuild(); ++i) {
    std::string name = engine.sceneNameAt(i);
    engine.LoadSceneNow(name);
    settle(engine, 1);  // Start() may still set pictures
    size_t missing = 0;
    std::vector<pf::SpriteRef> pics = scenePictures(engine, missing);

    // The renderer's own path: one draw that asks for every picture at once, so they
    // decode on the loader's threads and upload on this one.
    pf::DrawList list;
    for (auto& s : pics) {
      pf::DrawItem it;
      it.kind = pf::DrawItem::Picture;
      it.rect = {0, 0, 4, 4};  // tiny, so the figure is loading rather than drawing
      it.color = pf::Color::white();
      it.sprite = s;
      list.items.push_back(std::move(it));
    }
    double parallel = 0, bytes = 0;
    {
      pf::OffscreenTarget target;
      if (!target.ok()) return;
      auto t0 = Clock::now();
      target.render(list);
      parallel = msSince(t0);
      bytes = double(target.renderer()->stats().pictureBytes);
    }

    // The same pictures one after another on this thread: the cost of each.
    double serial = 0;
    {
      pf::OffscreenTarget target;
      pf::PictureLoader loader(1);
      SDL_Renderer* sdl = target.renderer()->sdl();
      auto t0 = Clock::now();
      for (auto& s : pics) {
        std::string why;
        if (SDL_Surface* surf = loader.take(s, why)) {
          if (SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, surf)) SDL_DestroyTexture(t);
          SDL_FreeSurface(surf);
        }
      }
      serial = msSince(t0);
    }
    double n = std::max<double>(1, double(pics.size()));
    std::printf("%-18s %8zu %10.1f %12.1f %12.2f %13.1f %10.2f", name.c_str(), pics.size(), bytes / kMiB, parallel,
                parallel / n, serial, serial / n);
    if (missing) std::printf("  (%zu missing)", missing);
    std::printf("\n");
  }
}

// ---- 3. res/ size ---------------------------------------------------------------

// Width * height * 4 from a PNG's header, 0 when it is not one.
uintmax_t decodedBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return 0;
  auto be32 = [&](int at) { return uintmax_t(h[at]) << 24 | uintmax_t(h[at + 1]) << 16 | uintmax_t(h[at + 2]) << 8 | h[at + 3]; };
  return be32(16) * be32(20) * 4;
}

void resSize(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::printf("res/ not found at %s\n", root.string().c_str());
    return;
  }
  std::map<std::string, std::pair<uintmax_t, size_t>> byFolder;  // bytes, files
  uintmax_t total = 0, decoded = 0;
  size_t files = 0, pngs = 0;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    uintmax_t size = it->file_size(ec);
    if (ec) continue;
    fs::path rel = it->path().lexically_relative(root);
    std::string top = std::distance(rel.begin(), rel.end()) > 1 ? rel.begin()->string() : "(top)";
    byFolder[top].first += size;
    byFolder[top].second += 1;
    total += size;
    ++files;
    if (it->path().extension() == ".png")
      if (uintmax_t d = decodedBytes(it->path())) decoded += d, ++pngs;
  }
  std::printf("baked res/ (%s): %.1f MiB in %zu files\n", root.string().c_str(), double(total) / kMiB, files);
  for (auto& [folder, f] : byFolder)
    std::printf("  %-10s %8.1f MiB %6zu files\n", folder.c_str(), double(f.first) / kMiB, f.second);
  std::printf("every baked picture decoded at once (w*h*4): %.1f MiB for %zu pictures\n", double(decoded) / kMiB,
              pngs);
}

}  // namespace

int main() {
  const char* env = std::getenv("MARKET_DAY_RES");
  fs::path res = env && *env ? fs::path(env) : fs::path(MD_RES_DIR);
  pf::Resources::setRoot(res);
  pf::log::setSink([](pf::log::Level, std::string_view) {});  // the stores log every step
  pf::Prefs::instance().close();
  pf::Random::Seed(1);

  pf::Engine engine;
  scenes::registerAll();

  std::printf("texture memory on the software renderer, 1920x1080, counted as w*h*4 (aim: well under 512 MiB):\n");
  for (const std::string& s : {SceneNames::MainMenu, SceneNames::Gameplay, SceneNames::GamePlayP2})
    textureMemory(engine, s);
  std::fflush(stdout);

  std::printf("\nloading every picture a scene refers to, cold (decode + upload; MiB decoded as w*h*4):\n");
  loadTimes(engine);
  std::fflush(stdout);

  std::printf("\n");
  resSize(res);
  return 0;
}
