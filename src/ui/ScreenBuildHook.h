// The program's start-up may leave most of its screen build for later, behind the first screen
// it shows (src/app/ScreenBuild.h). The toolkit ends that build through this hook before anything
// can reach a screen that is not built yet: before a gadget's press is acted on, and when
// TScreen::SetActive is asked for a name it does not find. Null, or a call with nothing left to
// build, does nothing. The hook is `toolkithooks.finishscreenbuild`.
#pragma once
#include "ui/ToolkitHooks.h"
