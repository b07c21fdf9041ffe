#pragma once
// SimulatedGallery: records every picture the game asks to save and saves none (answers false),
// as this build keeps no pictures in a gallery.

#include "platform/services/PhotoGallery.h"

#include <vector>

namespace Engine {

struct GallerySaveRequest {
    std::string album;
    std::string fileName;
    int width = 0;
    int height = 0;
};

class SimulatedGallery final : public IPhotoGallery {
public:
    void SaveImage(const GalleryPicture& picture, const std::string& album, const std::string& fileName,
                   std::function<void(bool saved)> done) override;
    const std::vector<GallerySaveRequest>& requests() const { return requests_; }

private:
    std::vector<GallerySaveRequest> requests_;
};

} // namespace Engine
