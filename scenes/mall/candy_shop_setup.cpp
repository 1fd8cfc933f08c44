// Placeholder until the candy shop's setup lands.
#include "scenes/mall/mall_setup.h"
namespace mallsetup {
void buildCandyShop(MallBuild&) {}
}
