/*
 * Creates the SDL renderer for a window, trying the accelerated one first and SDL's software one
 * next, and passes the result, possibly null, to the base class.
 */
#include "platform/render/WindowRenderer.h"

#include "platform/engine/Log.h"

namespace Engine {

WindowRenderer::WindowRenderer(SDL_Window* window) {
    // SDL reads the batching hint when it creates a renderer, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "); using software drawing");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) Log::Error(std::string("Renderer: no renderer for the window (") + SDL_GetError() + "); drawing nothing");
    Adopt(r);
}

} // namespace Engine
