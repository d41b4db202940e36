#pragma once
// A small interface world for panel tests: the host services of GameFixture, a World with its loop on the
// fixture's simulated clock, a "Canvas" root with its UiCanvas, a game controller for the panel stack and a
// silent audio controller that records every sound. Frames are 0.02 s long.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "core/GameController.h"
#include "core/MyAudioController.h"
#include "platform/AudioDevice.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFactory.h"

class UiFixture : public GameFixture {
  protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        GameFixture::SetUp();
        TweenManager::instance().clear();
        world = std::make_unique<World>();
        loop = std::make_unique<GameLoop>(*world, clock);
        controller = std::make_unique<GameController>();
        audio = std::make_unique<MyAudioController>(device);
        audio->useClips(MyAudioController::makeDefaultClips());
        canvasRoot = &UiFactory::canvas(*world);
        canvas = canvasRoot->getComponent<UiCanvas>();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        loop.reset();
        world.reset();
        TweenManager::instance().clear();
        controller.reset();
        audio.reset();
        GameFixture::TearDown();
    }

    // Runs whole frames for `seconds` of real and game time.
    void step(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.advance(kFrame);
            loop->frame(kFrame);
        }
    }

    // A tap through the canvas on the middle of the widget at `path`; false when it is missing or unseen.
    bool tap(const std::string& path) {
        GameObject* obj = canvas->findPath(path);
        glm::vec2 p;
        if (!obj || !canvas->tapPoint(*obj, p)) return false;
        return canvas->tap(p);
    }

    Button* button(const std::string& path) {
        GameObject* obj = canvas->findPath(path);
        auto* ui = obj ? obj->getComponent<UIButton>() : nullptr;
        return ui ? &ui->button : nullptr;
    }

    template <class T>
    T* component(const std::string& path) {
        GameObject* obj = canvas->findPath(path);
        return obj ? obj->getComponent<T>() : nullptr;
    }

    int clicksPlayed() const {
        int n = 0;
        for (const auto& p : device.played())
            if (p.clip == audio->buttonClip) ++n;
        return n;
    }

    NullAudioDevice device;
    std::unique_ptr<MyAudioController> audio;
    std::unique_ptr<World> world;
    std::unique_ptr<GameLoop> loop;
    std::unique_ptr<GameController> controller;
    GameObject* canvasRoot = nullptr;
    UiCanvas* canvas = nullptr;
};
