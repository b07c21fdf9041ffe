/*
 * Records the album, file name and size of each request, not the pixels, then answers through
 * `done` before SaveImage returns; an empty `done` is skipped.
 */
#include "platform/services/SimulatedGallery.h"

#include "platform/engine/Log.h"

namespace Engine {

void SimulatedGallery::SaveImage(const GalleryPicture& picture, const std::string& album, const std::string& fileName,
                                 std::function<void(bool saved)> done) {
    requests_.push_back({album, fileName, picture.width, picture.height});
    Log::Debug("Gallery: '" + album + "/" + fileName + "' (" + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + ") not saved: no gallery on this device");
    if (done) done(false);
}

} // namespace Engine
