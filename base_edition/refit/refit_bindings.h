#pragma once
// The base program's shipyard bound in place of the shared one, with its refit menu behind
// "改造".

namespace nv7::base {

// Call once at start-up, after the shared facilities are bound.
void BindRefitScreens();

}  // namespace nv7::base
