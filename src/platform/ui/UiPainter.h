#pragma once
#include <string>

class Renderer;
class UiCanvas;

// Draws the interface through the renderer: every shown widget in the canvas's draw order, scaled into the
// window, group alphas applied, scroll views clipping their content. Images are filled (or rounded)
// rectangles or named pictures, tinted by their button's image colour and looks; labels are text textures
// from the font cache, so unchanged labels cost no text rendering.
class UiPainter {
  public:
    static void draw(const UiCanvas& canvas, Renderer& r);
    // The pixel size a label of `px` pixels is drawn at within `width` pixels: `px` itself, or smaller
    // for a shrink-to-fit label whose line is wider.
    static int fittedPixels(const std::string& text, bool rich, int px, float width);
};
