#pragma once
// IPhotoGallery: the device's photo gallery. SimulatedGallery stands in for it (a desktop has
// none); a real adapter replaces it through Services::SetGallery. Main thread only.

#include <functional>
#include <string>

namespace Engine {

// Pixels to save: RGBA bytes, rows top-down, width × height × 4 of them.
struct GalleryPicture {
    int width = 0;
    int height = 0;
    std::string rgba;
};

class IPhotoGallery {
public:
    virtual ~IPhotoGallery() = default;
    // Saves the picture as `fileName` in the album `album`; `done(saved)` is called once,
    // possibly before this returns.
    virtual void SaveImage(const GalleryPicture& picture, const std::string& album, const std::string& fileName,
                           std::function<void(bool saved)> done) = 0;
};

} // namespace Engine
