// SDL asks emscripten for the screen's device pixel ratio to size the canvas's backing store (its
// CSS size times the ratio) when a window allows high DPI. The game answers with its drawing scale
// instead (tf_web_drawing_scale): the ratio itself where frames keep up, a lower step where they do
// not (browser_run.cpp).
// Linked as a JS library: it replaces emscripten's own function of that name.
/* global mergeInto, LibraryManager, Module */
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module['_tf_web_drawing_scale'] ? Module['_tf_web_drawing_scale']() : 1;
  },
});
