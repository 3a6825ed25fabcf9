#include "app/GlLibraryPreload.h"

#include <dlfcn.h>
#include <limits.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

void load() {
    // The handles stay open: closed, the libraries would go before GLFW opens them.
    dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);  // what GLFW opens for GLX
    // Mesa's part, unless libglvnd is told to use another vendor, Mesa to take its drivers from
    // elsewhere, or NVIDIA's driver runs (its display has its own GLX): loading Mesa would only
    // hold up GLFW's own loading then.
    const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
    if ((vendor && std::strcmp(vendor, "mesa") != 0) || std::getenv("LIBGL_DRIVERS_PATH")) return;
    std::error_code noDriver;
    if (std::filesystem::exists("/proc/driver/nvidia", noDriver)) return;
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!mesa) return;
    // Mesa keeps its drivers in dri/ beside it, each name a link to one file: loading the software
    // one loads whichever the display gets, the same object (the loader knows a file by its inode).
    char directory[PATH_MAX];
    if (dlinfo(mesa, RTLD_DI_ORIGIN, directory) != 0) return;
    dlopen((std::string(directory) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

GlLibraryPreload::GlLibraryPreload() {
    try {
        thread_ = std::thread(load);
    } catch (const std::system_error&) {
        // No thread to spare: GLFW loads them itself, as it would anyway.
    }
}

GlLibraryPreload::~GlLibraryPreload() {
    if (thread_.joinable()) thread_.join();
}
