// The preload earns its thread only if it loads the driver the window's context will use; a
// wrong path would load nothing and say nothing.
#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include <string>

#include "app/GlLibraryPreload.h"

namespace {

bool driverLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            const std::string suffix = "_dri.so";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

TEST(GlLibraryPreloadTest, LoadsMesasDriverWhereMesaIsInstalled) {
    if (!dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL)) GTEST_SKIP() << "Mesa's GLX is not installed";
    if (std::getenv("LIBGL_DRIVERS_PATH")) GTEST_SKIP() << "drivers from LIBGL_DRIVERS_PATH are left alone";
    ASSERT_FALSE(driverLoaded());
    { const GlLibraryPreload preload; }  // loads, and waits for the loading
    EXPECT_TRUE(driverLoaded());
}

}  // namespace
