#pragma once
// Screen units shared by every window: window and control sizes are given in
// twips, 15 to a pixel.  (The metafile's own units live with the metafile.)

namespace kalvora {

inline constexpr int kTwipsPerPixel = 15;

inline constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
inline constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace kalvora
