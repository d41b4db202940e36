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
    // The player's UI scale for texts (1, 1.25, 1.5): a one-line label is drawn that much larger as far as
    // its box allows (never wider than its box, its line never taller than the box); a wrapping text keeps
    // its size, as its lines could otherwise run out of the bottom of its box.
    static void setTextScale(float scale);
    static float textScale();
    // The pixel size of a one-line label of `px` pixels at the text scale, in a box `height` pixels high.
    static int scaledPixels(int px, float height, float scale);
};
