// Generates the dinosaur models: skeleton data for every character id, the model templates
// "Dino/Dino<id>", the character icons "Icons/Char/<id>" rendered from the models, and preview
// sheets for the artists (not assets).
//
//   dino_gen_models ASSETS_DIR PREVIEW_DIR

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/anim/SkeletonMeshBuilder.h"
#include "platform/anim/SkeletonPose.h"
#include "tools/kit/Output.h"
#include "tools/kit/Raster.h"
#include "tools/models/Bestiary.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

using namespace Tools;
using Json = nlohmann::ordered_json;

namespace {

// Keeps the parsed skeleton beside its id, so icons and previews are drawn from the data the
// loader produced and not from the rig.
struct Model {
    int id = 0;
    std::shared_ptr<Engine::SkeletonData> data;
};

// The mesh of `anim` at `time` (track 1 plays the aura when the model has one).
Engine::SkeletonMesh Pose(const Model& m, const char* anim, float time, bool loop) {
    // A fresh state for each call means that no earlier animation or time leaks into the picture.
    // The order matters: the tracks are set, time advances, the state is applied to the pose, and
    // world transforms are updated before the mesh is built from them.
    Engine::AnimationState state(m.data);
    state.mixDuration = 0;
    state.SetAnimation(0, anim, loop);
    if (m.data->FindAnimation("Aura")) state.SetAnimation(1, "Aura", true);
    state.Update(time);
    Engine::SkeletonPose pose(m.data);
    state.Apply(pose);
    pose.UpdateWorld();
    Engine::SkeletonMesh mesh;
    Engine::SkeletonMeshBuilder builder;
    builder.Build(pose, Engine::SkeletonMaterial{}, mesh);
    return mesh;
}

// Draws `mesh` fitted into the box (x, y, w, h) with a margin; returns the scale used.
float DrawFitted(Raster& r, const Engine::SkeletonMesh& mesh, float x, float y, float w, float h, float margin,
                 glm::vec2 bmin, glm::vec2 bmax) {
    const glm::vec2 size = bmax - bmin;
    // The smaller ratio keeps the proportions and fits both sides. A 2 by 4 model in a 256 box
    // with margin 10 gives min(118, 59) = 59. The bounds must have a size above zero in both
    // directions.
    const float scale = std::min((w - 2 * margin) / size.x, (h - 2 * margin) / size.y);
    const glm::vec2 centre = (bmin + bmax) * 0.5f;
    // Model y points up while image y points down, hence the plus sign for y. In the same example,
    // with the model's centre at height 2, the offset is 128 + 118 = 246, so its feet land at 246
    // and its top at 10.
    const glm::vec2 offset(x + w * 0.5f - centre.x * scale, y + h * 0.5f + centre.y * scale);
    r.DrawMesh(mesh, offset, scale);
    return scale;
}

void Checker(Raster& r, int x0, int y0, int w, int h, glm::vec4 a, glm::vec4 b, int cell) {
    for (int y = y0; y < y0 + h; y += cell)
        for (int x = x0; x < x0 + w; x += cell) {
            // Parity is counted from the area's own corner, so each cell of a sheet starts with
            // colour a wherever it lies.
            const glm::vec4 c = ((x - x0) / cell + (y - y0) / cell) % 2 == 0 ? a : b;
            const glm::vec2 p0(static_cast<float>(x), static_cast<float>(y));
            // The last column and row are cut at the area's edge when its size is not a multiple
            // of the cell.
            const glm::vec2 p1(static_cast<float>(std::min(x + cell, x0 + w)),
                               static_cast<float>(std::min(y + cell, y0 + h)));
            r.FillTriangle(p0, {p1.x, p0.y}, p1, c);
            r.FillTriangle(p0, p1, {p0.x, p1.y}, c);
        }
}

} // namespace

// Writes the skeletons and templates first, then icons, the manifest and, if a second directory is
// given, the previews. Returns 2 for missing arguments and 1 when a skeleton is rejected, an icon
// can't be saved or an exception arrives.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR [PREVIEW_DIR]\n", argv[0]);
        return 2;
    }
    try {
        Output out(argv[1]);
        std::vector<Model> models;
        // The look is the thousands digit of the id, so species 3 becomes 1003 and 2003. All
        // species of look 1 are stored before those of look 2, and the animation strips below
        // index the list by that order.
        for (int look = 1; look <= 2; ++look) {
            for (int s = 1; s <= kSpeciesCount; ++s) {
                const int id = look * 1000 + s;
                float size = 1, height = 1;
                const Rig rig = BuildCharacter(id, size, height);
                Json meta;
                meta["generator"] = "tools/models";
                meta["species"] = Species(s).name;
                meta["height"] = std::round(height * 1000.0f) / 1000.0f;
                const Json json = rig.ToJson(size, meta);
                const std::string text = json.dump() + "\n";
                out.WriteText("Skeletons/" + std::to_string(id) + ".json", text);

                Json tpl;
                tpl["name"] = "Dino" + std::to_string(id);
                Json comp;
                comp["type"] = "SkeletonAnimation";
                comp["skeleton"] = "Skeletons/" + std::to_string(id);
                comp["animation"] = "Idle";
                comp["loop"] = true;
                // Only the second look asks for the aura, as an animation that plays beside the
                // looping "Idle".
                if (look == 2) comp["ambientAnimation"] = "Aura";
                tpl["components"] = Json::array({comp});
                out.WriteText("Dino/Dino" + std::to_string(id) + ".json", tpl.dump(2) + "\n");

                // Read back through the runtime's own loader: what the game will load.
                std::string error;
                auto data = Engine::ParseSkeletonJson(json, "Skeletons/" + std::to_string(id),
                                                      "Skeletons/" + std::to_string(id) + ".json", error);
                // The file is already written by now, but stopping here means that no icons or
                // manifest follow from a skeleton the loader rejects.
                if (!data) {
                    std::fprintf(stderr, "generated skeleton is invalid: %s\n", error.c_str());
                    return 1;
                }
                models.push_back({id, data});
            }
        }

        // Icons: "Idle" at time 0, fitted into a square.
        for (const Model& m : models) {
            const Engine::SkeletonMesh mesh = Pose(m, "Idle", 0, true);
            Raster icon(256, 256, 4);
            DrawFitted(icon, mesh, 0, 0, 256, 256, 10, mesh.boundsMin, mesh.boundsMax);
            const std::string rel = "Icons/Char/" + std::to_string(m.id) + ".png";
            // The image is saved directly and not through WriteText, so it is noted by hand, and
            // only once saving has succeeded.
            if (!icon.SavePng(out.Prepare(rel).string())) return 1;
            out.Note(rel);
        }
        // Comes after the last icon and before the previews, which are written by plain path and
        // never pass through the output object.
        out.WriteManifest("Skeletons/manifest.txt");

        if (argc >= 3) {
            const std::filesystem::path dir = argv[2];
            std::filesystem::create_directories(dir);
            // Contact sheet: every model at 300 px with its 60 px version in the corner.
            const int cols = 6, cell = 300;
            // Division rounded up, so a partly filled last row still gets its space: 13 models
            // give 18 / 6 = 3 rows.
            const int rows = (static_cast<int>(models.size()) + cols - 1) / cols;
            Raster sheet(cols * cell, rows * cell, 2);
            sheet.Clear(glm::vec4(0.93f, 0.9f, 0.82f, 1));
            for (size_t i = 0; i < models.size(); ++i) {
                // Model 8 falls in column 2 of row 1, so its cell starts at (600, 300).
                const int cx = static_cast<int>(i) % cols * cell, cy = static_cast<int>(i) / cols * cell;
                Checker(sheet, cx, cy, cell, cell, {0.86f, 0.82f, 0.72f, 1}, {0.9f, 0.87f, 0.78f, 1}, 30);
                const Engine::SkeletonMesh mesh = Pose(models[i], "Idle", 0, true);
                DrawFitted(sheet, mesh, static_cast<float>(cx), static_cast<float>(cy), cell, cell, 20, mesh.boundsMin,
                           mesh.boundsMax);
                // Drawn last so that it lies over the large picture, 4 pixels in from the top and
                // right edges of the cell.
                DrawFitted(sheet, mesh, static_cast<float>(cx + cell - 64), static_cast<float>(cy + 4), 60, 60, 0,
                           mesh.boundsMin, mesh.boundsMax);
            }
            sheet.SavePng((dir / "model_preview.png").string());

            // Animation strips: Idle 0 and 0.86 (blink), Move 0.15 and 0.45, Die 0.3 and 0.8.
            const struct {
                // One entry per column of the strip. "Bite" and "Die" play once; the others loop.
                const char* anim;
                float t;
                bool loop;
            } frames[] = {{"Idle", 0, true},      {"Idle", 0.9f, true}, {"Move", 0.15f, true}, {"Move", 0.45f, true},
                          {"Bite", 0.08f, false}, {"Die", 0.3f, false}, {"Die", 0.8f, false}};
            // The column count must equal the number of entries above, since it bounds the index
            // into them.
            const int fc = 7, fw = 160;
            for (int look = 0; look < 2; ++look) {
                Raster strip(fc * fw, kSpeciesCount * fw, 2);
                strip.Clear(glm::vec4(0.93f, 0.9f, 0.82f, 1));
                for (int s = 0; s < kSpeciesCount; ++s) {
                    const Model& m = models[static_cast<size_t>(look * kSpeciesCount + s)];
                    // The idle pose sets one box for the whole row, so every frame has the same
                    // scale and position and the movement between frames stays visible.
                    const Engine::SkeletonMesh ref = Pose(m, "Idle", 0, true);
                    glm::vec2 bmin = ref.boundsMin, bmax = ref.boundsMax;
                    // Room for the fall: the box of the idle pose, widened.
                    const glm::vec2 c = (bmin + bmax) * 0.5f;
                    // Makes a square 1.2 times the longer side: a 2 by 4 pose gives half = 2.4 and
                    // a box of 4.8 each way.
                    const float half = std::max(bmax.x - bmin.x, bmax.y - bmin.y) * 0.6f;
                    bmin = c - glm::vec2(half);
                    bmax = c + glm::vec2(half);
                    for (int f = 0; f < fc; ++f) {
                        const Engine::SkeletonMesh mesh = Pose(m, frames[f].anim, frames[f].t, frames[f].loop);
                        Checker(strip, f * fw, s * fw, fw, fw, {0.86f, 0.82f, 0.72f, 1}, {0.9f, 0.87f, 0.78f, 1}, 20);
                        DrawFitted(strip, mesh, static_cast<float>(f * fw), static_cast<float>(s * fw), fw, fw, 6, bmin,
                                   bmax);
                    }
                }
                strip.SavePng((dir / (look == 0 ? "model_anim_plain.png" : "model_anim_special.png")).string());
            }
        }
    } catch (const std::exception& e) {
        // Errors thrown while a rig is built, such as a second bone of the same name, end up here
        // with their message.
        std::fprintf(stderr, "dino_gen_models: %s\n", e.what());
        return 1;
    }
    return 0;
}
