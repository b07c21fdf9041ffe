/*
 * Makes sprites from files, encoded bytes or ready bitmaps, and shares the loaded ones by path.
 * The factories end in a check for a valid bitmap, so a Sprite that exists has pixels and bitmap()
 * needs no test. Load looks in the cache and calls LoadResource only for a path that is neither
 * alive nor known to be missing. The template codec reaches the same cache through SpriteRef.
 */
#include "platform/render/Sprite.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <SDL_image.h>

#include <unordered_map>

namespace Engine {
namespace {

// The weak pointers let pixels go with their last holder; an expired entry stays in `live` until
// the path is loaded again. Neither map is locked, so calls to Load must not overlap on several
// threads.
struct SpriteCache {
    std::unordered_map<std::string, std::weak_ptr<const Sprite>> live;
    std::unordered_map<std::string, bool> missing; // logged once
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

} // namespace

std::shared_ptr<Sprite> Sprite::FromBitmap(std::string name, std::unique_ptr<Bitmap> bitmap) {
    if (!bitmap || !bitmap->valid()) return nullptr;
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = std::move(name);
    s->bitmap_ = std::move(bitmap);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<const Bitmap> texture) {
    if (!texture || !texture->valid()) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = std::move(name);
    s->bitmap_ = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromEncoded(std::string name, std::string_view bytes) {
    return FromBitmap(std::move(name), Bitmap::Decode(bytes));
}

// Reads the disk on every call and returns a new instance; the sharing by path is done in Load.
std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
    // The empty suffix is for a path that already carries its extension.
    auto file = Resources::Locate(path, {".png", ""});
    if (!file) {
        Log::Warning("Sprite '" + path + "': no image " + (Resources::Root() / path).string() +
                     ".png; drawing nothing");
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file->string().c_str());
    if (!surface) {
        Log::Warning("Sprite '" + path + "': cannot read " + file->string() + " (" + IMG_GetError() +
                     "); drawing nothing");
        return nullptr;
    }
    auto s = FromBitmap(path, std::make_unique<Bitmap>(surface));
    if (!s) {
        Log::Warning("Sprite '" + path + "': cannot convert the pixels; drawing nothing");
        return nullptr;
    }
    // The file and each of its keys are optional; what is absent keeps the member defaults. `at`
    // throws on an array that is too short, and the catch below turns that into a warning, so bad
    // metadata does not cost the image.
    if (auto meta = Resources::Locate(path, {".sprite.json"})) {
        try {
            auto text = Resources::ReadText(*meta);
            const Json j = Json::parse(text ? *text : std::string("{}"));
            if (auto p = j.find("pivot"); p != j.end()) s->pivot_ = {p->at(0).get<float>(), p->at(1).get<float>()};
            if (auto b = j.find("border"); b != j.end())
                s->border_ = {b->at(0).get<float>(), b->at(1).get<float>(), b->at(2).get<float>(),
                              b->at(3).get<float>()};
            // Zero or less is ignored because SpriteRenderer divides by this value.
            if (auto u = j.find("pixelsPerUnit"); u != j.end() && u->get<float>() > 0)
                s->pixelsPerUnit_ = u->get<float>();
        } catch (const std::exception& e) {
            Log::Warning("Sprite '" + path + "': bad " + meta->string() + " (" + e.what() + "); using a centred pivot");
        }
    }
    return s;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    SpriteCache& cache = Cache();
    if (auto it = cache.live.find(path); it != cache.live.end())
        if (auto s = it->second.lock()) return s;
    // A path that failed once stays null for the rest of the run, even if its file appears later;
    // this spares a disk access and a log line for each further request.
    if (cache.missing.contains(path)) return nullptr;
    std::shared_ptr<const Sprite> s = LoadResource(path);
    if (!s) {
        cache.missing[path] = true;
        return nullptr;
    }
    cache.live[path] = s;
    return s;
}

// Null gives an empty reference. A string loads its image at once, and a missing image still
// counts as a successful read; only another JSON type fails.
bool FieldCodec<SpriteRef>::Read(const Json& j, SpriteRef& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out = SpriteRef();
        return true;
    }
    if (!j.is_string()) return ctx.Fail(std::string("expected an image resource path or null, got ") + JsonTypeName(j));
    out = SpriteRef(j.get<std::string>());
    return true;
}

} // namespace Engine
