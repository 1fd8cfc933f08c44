// The first scene's quick mart, whose own visit comes later: what its entry needs, so
// that it opens on its own panels and hands back to the store selection.
#include "mall/mall_controller.h"

void MallController::resetQuickMartStore() {
  show(Q_loadingPanel, false);
  show(fungusPanel, true);
  show(placementPanel, false);
  show(congratsPanel, false);
  statics_.binIndex = 0;
  statics_.placed = 0;
}
