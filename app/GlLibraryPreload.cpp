#include "app/GlLibraryPreload.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdlib>
#include <string>

namespace {

void load() {
    // The handles stay open: closed, the libraries would go before GLFW opens them.
    dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);  // what GLFW opens for GLX
    // The vendor library libglvnd picks for a Mesa display.
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!mesa || std::getenv("LIBGL_DRIVERS_PATH")) return;  // drivers from elsewhere: leave them be
    // Mesa keeps its drivers in dri/ beside it, each name a link to one file: loading the software
    // one loads whichever the display gets, the same object (the loader knows a file by its inode).
    char directory[PATH_MAX];
    if (dlinfo(mesa, RTLD_DI_ORIGIN, directory) != 0) return;
    dlopen((std::string(directory) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

GlLibraryPreload::GlLibraryPreload() : thread_(load) {}

GlLibraryPreload::~GlLibraryPreload() {
    if (thread_.joinable()) thread_.join();
}
