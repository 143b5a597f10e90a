#pragma once
// Pictures made smaller: skins to the size the quality allows, thumbnails
// for the picture dialog.

#include <memory>

namespace boleia {

class Texture;

// Box-filtered so that neither side exceeds `maxSide` (aspect kept); the
// same texture when it already fits.
std::shared_ptr<Texture> downscaleToFit(const std::shared_ptr<Texture>& texture, int maxSide);

}  // namespace boleia
