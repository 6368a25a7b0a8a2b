#pragma once

// How the web views draw: in software, their pages composed into the
// window's own image. Called before the application object exists.
//
// The program shows two small pages (the popup's list, a mail in the
// viewer) and never WebGL or video. Composed through OpenGL, each window
// holding a view loads the GL stack (a software rasteriser's JIT where
// there is no GPU) and composes the whole window again at every change of
// its size: the popup's slide paid that forty times per rise, and the GL
// stack stayed loaded for the rest of the run. In software the page is
// drawn once into an image and the slide only copies it; no GL is loaded.
// QT_QUICK_BACKEND set by the user still chooses otherwise.
void RenderWebViewsInSoftware();
