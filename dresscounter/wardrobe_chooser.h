// WardrobeChooser: what the counter girl's three choosers (clothes, make-up, nails)
// share. A category button opens the chooser's pop-up and fills its entries with the
// pictures "1", "2", ... of that category's resource folder; tapping an entry puts its
// picture on the girl. Each chooser gives its table of categories, how far it fills an
// entry (picture, scale, size, tag) and what a chosen picture does.
//
// The make-up and nails choosers also lead on: `next` shows the next screen and
// `LoadScene` leaves for the cashier (WardrobeStepper).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

class WardrobeChooser : public pf::Component {
 public:
  pf::Ref<pf::Object> PopUpPanel;
  std::vector<pf::Ref<pf::Image>> PopUpImages;  // entry i shows picture i + 1

  static constexpr float kPopUpSeconds = 1;

  // Bound to every category button: opens the pop-up for the button just pressed (the
  // event system's selected element). With nothing selected, or a button of another
  // name, it fills from no folder at all.
  void LoadDresses();
  // Fills the entries from `path` + "/" + (i + 1), as far as this chooser fills them.
  void KaprayLoadKrDo(const std::string& path, pf::Vec3 Scale, const std::string& ImgTag);
  // Bound to every entry button, which passes itself. An entry without a picture is
  // ignored.
  void SelectedDress(pf::Object* CurrentDress);
  void ClosePopUpPanel();

  struct Category {
    std::string_view button;  // the category button's name
    std::string_view folder;  // resource folder of its pictures
    float scale;              // entry scale, on all three axes
    std::string_view tag;     // entry tag, which a tap reads
    std::string_view logLine;
  };
  virtual std::span<const Category> categories() const = 0;

  // Pictures put on the girl so far (a screen's guide moves on after the first).
  int choices() const { return choices_; }
  bool popUpOpen() const;

 protected:
  WardrobeChooser() = default;
  WardrobeChooser(const WardrobeChooser& o) : Component(o), PopUpPanel(o.PopUpPanel), PopUpImages(o.PopUpImages) {}

  enum class Filling {
    Whole,        // picture, scale, the picture's own size, tag
    NoResize,     // picture, scale, tag
    PictureOnly,  // the picture alone
  };
  virtual Filling filling() const = 0;
  // Puts `picture` (never empty) of an entry tagged `tag` on the girl; false when the
  // tag means nothing to this chooser.
  virtual bool choose(const std::string& tag, const pf::SpriteRef& picture) = 0;

  // Shows `layer` with `picture`, sized to the picture when `resize`.
  static void wear(const pf::Ref<pf::Image>& layer, const pf::SpriteRef& picture, bool resize);
  static void show(const pf::Ref<pf::Object>& o, bool on);
  static void show(const pf::Ref<pf::Image>& layer, bool on);

 private:
  void bounce(float to);
  pf::TweenRef popUpTween_;
  bool closing_ = false;  // the last bounce shrinks the pop-up
  int choices_ = 0;
};

// The make-up and nails choosers: they also lead on to the next screen and the cashier.
class WardrobeStepper : public WardrobeChooser {
 public:
  pf::Ref<pf::Object> nextBtn;       // hidden until this screen's choices are made
  pf::Ref<pf::Object> loadingPanel;  // shown while the next scene loads

  // Shows `obj` (the next screen, drawn over this one).
  void next(pf::Object* obj);
  // Shows the loading panel and loads `scene` at the end of the frame.
  void LoadScene(const std::string& scene);

 protected:
  WardrobeStepper() = default;
  WardrobeStepper(const WardrobeStepper& o) : WardrobeChooser(o), nextBtn(o.nextBtn), loadingPanel(o.loadingPanel) {}
};
