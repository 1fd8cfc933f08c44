// market-day: the game's entry point.
#include "app/app.h"
#include "scenes/registry.h"

int main(int argc, char* argv[]) { return app::main(argc, argv, scenes::registerAll); }
