/*
 * Walks the scene tree in drawing order and turns each object's image, text and particles into
 * draw items. visitAll() takes the active scene's roots first and then the roots outside that
 * scene, which therefore draw on top. On the way down walk() carries the shrink of held buttons,
 * so a button's whole subtree scales with it while the transforms stay as they are. ForEachDrawn()
 * shares this walk, which keeps its order the same as that of the draw list.
 */
#include "platform/ui/draw.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/particles.h"

namespace pf {

namespace {
struct Press {
  Vec2 centre;
  float k = 1;
  // Scales a rect about the centre: with centre.x = 100 and k = 0.92, x = 50 and w = 100 become x
  // = 54 and w = 92.
  Rect apply(Rect r) const {
    if (k == 1) return r;
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.w * k, r.h * k};
  }
};

void walk(Object& o, Press press, const std::function<void(Object&, const Press&)>& fn) {
  // Returning here skips the children too, so an inactive parent hides its whole subtree.
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* b = o.Get<Button>(); b && b->pressed()) {
    // The outer press is applied first and the factors multiply, so a held button inside another
    // is drawn at 0.92 * 0.92 = 0.8464.
    Rect r = press.apply(o.worldRect());
    press = {r.center(), press.k * Button::kPressedScale};
    // keep the centre where the (possibly already pressed) parent put it
    press.centre = r.center();
  }
  fn(o, press);
  auto kids = o.children();
  for (auto& c : kids) walk(*c, press, fn);
}

void visitAll(const Engine& e, const std::function<void(Object&, const Press&)>& fn) {
  auto& eng = const_cast<Engine&>(e);
  auto roots = eng.activeScene().roots();
  for (auto& r : roots) walk(*r, {}, fn);
  // objects that survive loads (overlays such as the advert card) draw on top
  std::vector<Object*> persistent;
  eng.forEachObject([&](Object& o) {
    if (!o.parent() && o.scene() != &eng.activeScene()) persistent.push_back(&o);
    return true;
  });
  for (auto* p : persistent) walk(*p, {}, fn);
}
}  // namespace

void ForEachDrawn(const Engine& e, const std::function<void(Object&, float)>& fn) {
  visitAll(e, [&](Object& o, const Press& p) { fn(o, p.k); });
}

// Leaves out owner and part, which say who drew the item and not how it looks. A new field that
// affects the pixels must be compared here, or a change in it goes unnoticed.
bool DrawItem::looksLike(const DrawItem& o) const {
  auto sameRect = [](const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
  return kind == o.kind && sameRect(rect, o.rect) && rotation == o.rotation && color == o.color &&
         sprite == o.sprite && fillMethod == o.fillMethod && fillOrigin == o.fillOrigin &&
         fillAmount == o.fillAmount && preserveAspect == o.preserveAspect && cornerRadius == o.cornerRadius &&
         fontSize == o.fontSize && bold == o.bold && align == o.align && outlineColor == o.outlineColor &&
         outline == o.outline && text == o.text;
}

void BuildDrawList(const Engine& e, DrawList& out) {
  out.items.clear();
  visitAll(e, [&](Object& o, const Press& press) {
    Rect r = press.apply(o.worldRect());
    float rot = o.worldRotation();
    if (auto* img = o.Get<Image>(); img && img->enabled()) {
      DrawItem d;
      d.owner = &o;
      d.part = DrawItem::kImagePart;
      d.rect = r;
      d.rotation = rot;
      d.color = img->color;
      d.fillMethod = img->fillMethod;
      d.fillOrigin = img->fillOrigin;
      d.fillAmount = img->fillAmount;
      d.preserveAspect = img->preserveAspect;
      d.cornerRadius = img->cornerRadius;
      if (img->sprite && !img->sprite->missing) {
        d.kind = DrawItem::Picture;
        d.sprite = img->sprite;
      } else {
        d.kind = DrawItem::Plain;
        if (img->sprite) {  // a picture that failed to load: show what it is
          d.text = o.name;
          d.cornerRadius = std::max(d.cornerRadius, 24.f);
        }
      }
      if (d.rect.w > 0 && d.rect.h > 0) out.items.push_back(std::move(d));
    }
    if (auto* t = o.Get<Text>(); t && t->enabled() && !t->text.empty()) {
      DrawItem d;
      d.owner = &o;
      d.part = DrawItem::kLabelPart;
      d.kind = DrawItem::Label;
      d.rect = r;
      d.rotation = rot;
      d.color = t->color;
      d.text = t->text;
      // Text has no rect of its own to shrink, so the object's scale and the press factor go into
      // the font size.
      d.fontSize = t->fontSize * o.lossyScale().y * press.k;
      d.bold = t->bold;
      d.align = t->align;
      d.outlineColor = t->outlineColor;
      d.outline = t->outline * press.k;
      if (d.fontSize > 0) out.items.push_back(std::move(d));
    }
    if (auto* pb = o.Get<ParticleBurst>(); pb && pb->enabled()) {
      Vec2 c = r.center();
      // Particles are numbered by their place in the list, after the image and label parts.
      int n = DrawItem::kFirstParticle;
      for (auto& p : pb->particles()) {
        DrawItem d;
        d.owner = &o;
        d.part = n++;
        // Opacity falls in a straight line over the particle's life: age 0.5 of a life of 2 leaves
        // 0.75 of its alpha.
        float fade = 1 - p.age / p.life;
        // Positions are offsets from the centre of the object's rect, and p.pos is the particle's
        // middle, hence the half size taken off.
        d.rect = {c.x + p.pos.x - p.size / 2, c.y + p.pos.y - p.size / 2, p.size, p.size};
        d.rotation = p.angle;
        d.color = p.color;
        d.color.a *= fade;
        if (pb->sprite && !pb->sprite->missing) {
          d.kind = DrawItem::Picture;
          d.sprite = pb->sprite;
        } else {
          d.kind = DrawItem::Plain;
          d.cornerRadius = p.size / 4;
        }
        out.items.push_back(std::move(d));
      }
    }
  });
}

}  // namespace pf
