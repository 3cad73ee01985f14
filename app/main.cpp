// Fizzant: the game in a window.
#include "app/GameApp.h"

int main() {
    fizzant::GameApp app;
    return app.Run();
}
