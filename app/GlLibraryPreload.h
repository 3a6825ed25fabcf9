#pragma once
#include <thread>

// Loads the OpenGL libraries and Mesa's driver on a thread of its own while GLFW connects to the
// display, so that creating the window's context finds them loaded (with the software driver that
// is most of the window's start). Loading only: what is not found is skipped, and GLFW and the
// driver still choose and open what they would without it.
class GlLibraryPreload {
public:
    GlLibraryPreload();
    ~GlLibraryPreload();  // waits for the loading to end
    GlLibraryPreload(const GlLibraryPreload&) = delete;
    GlLibraryPreload& operator=(const GlLibraryPreload&) = delete;

private:
    std::thread thread_;
};
