#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/WorldAssembly.h"

class AudioDevice;
class Clock;
class Renderer;
class SceneRenderer;

// One running game: the world with its interface, and, when asked for, a renderer that draws it (a
// window, or an offscreen surface for headless screenshots). Input arrives through platform Input and
// the tap routing below, the same way for the window, the script driver and the tests.
class GameSession {
  public:
    GameSession();
    ~GameSession();

    bool build(Clock& clock, std::string& error);
    // A windowed run opens the sound device; set before build().
    bool headless = true;
    // The world carries the debug tools (`--debug`); set before build().
    bool debugTools = false;
    // Threads stepping the floors' crowds (WorldAssembly::crowdThreads); set before build().
    int crowdThreads = 0;
    // One frame: the loop advances `dt` seconds, then the frame's input is cleared.
    void step(double dt);
    // Draws the current frame into the renderer, opening an offscreen one (1280×720) when there is none.
    // False, and nothing drawn, until the first step has run the world's first update.
    bool render(std::string& error);
    bool screenshot(const std::string& pngPath, std::string& error);
    // One whole frame of `assembly` as the window shows it: the scene through the controller's camera, the
    // interface over it, then the present (for an offscreen renderer, the finished target).
    static void drawFrame(WorldAssembly& assembly, SceneRenderer& scene, Renderer& r);

    // A tap at a point in window pixels (top-left origin): the interface first; only if no widget takes
    // it, the world object under it gets its pointer-click. True when anything reacted or blocked it.
    bool tapWindow(glm::vec2 windowTopLeft);
    // A tap at a point of the 1280×720 reference layout (bottom-left origin).
    bool tapReference(glm::vec2 ref);

    // A point of the reference layout as window pixels with a bottom-left origin, where the camera and
    // platform Input measure the pointer.
    glm::vec2 referenceToScreen(glm::vec2 ref) const;

    void attachRenderer(Renderer* r);  // a window's renderer (not owned)
    // The player asked to leave (the settings page's Quit, or after its import): the runner ends the run
    // the normal way, with its final save.
    bool quitAsked() const { return quitAsked_; }
    void askQuit() { quitAsked_ = true; }
    Renderer* renderer() { return renderer_; }
    WorldAssembly& assembly() { return *assembly_; }
    int width() const;
    int height() const;

  private:
    bool ensureRenderer(std::string& error);
    bool tapWorld(glm::vec2 screenBottomLeft);

    std::unique_ptr<WorldAssembly> assembly_;
    std::unique_ptr<Renderer> ownRenderer_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    bool picturesMade_ = false;
    bool quitAsked_ = false;
    bool updated_ = false;
};
