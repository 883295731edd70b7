#include "assets.hpp"
namespace ag {
Image makeIcons() { return Image(640,64); }
Image makeFigures() { return Image(192,64); }
Image makeFiguresOverlay() { return Image(192,64); }
Image makeProjectile() { return Image(16,16); }
Image makeDrop() { return Image(24,24); }
Image makeFlare() { return Image(16,16); }
Image makeWindowIcon() { return Image(64,64); }
}
