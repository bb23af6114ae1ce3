#pragma once
// The web screens' component types in the engine's component registry, under the names their templates
// use: ForumUI, ForumRankPage, ForumRankItem, WebViewUI and AnnouncementUI. Once per process; calling
// again does nothing. The game's scenes call it before any template is read.

namespace Korvane {

void RegisterWebScreenTypes();

}  // namespace Korvane
