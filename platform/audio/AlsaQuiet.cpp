#include "platform/audio/AlsaQuiet.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace Engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// The library's handler type: file, line, function, error code, printf format and arguments.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);

void DropError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void QuietAlsaErrors() {
    // SDL opens the same library later and shares this instance, handler included; it stays
    // loaded for the process.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&DropError);
}
#else
void QuietAlsaErrors() {}
#endif

} // namespace Engine
