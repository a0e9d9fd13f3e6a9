#pragma once
// The browser build's side of its page (platform/web/pre.js, index.html): where the shipped files
// are, the store's copies to the browser's lasting storage after each commit, the state dump the
// page's tests call for, and telling the page that the run ended.
#include <string>

namespace discup {

// Before the run starts: shipped files from the packed data, store commits copied to IndexedDB.
void openBrowserPage();
// The size of the browser's window in CSS pixels, which the canvas fills.
void browserWindowSize(int& width, int& height);
// The renderer under the browser's WebGL, as its debug-renderer extension names it ("ANGLE (...
// SwiftShader ...)"); empty when the browser does not say.
std::string browserGpuName();
// The run is over (the player quit, or it failed with the code): the page says so.
void browserRunEnded(int code);

}  // namespace discup
