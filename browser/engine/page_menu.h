// The context menu of a page.
#pragma once

class CHtmlViewEx;
class QMenu;
class QWebEngineContextMenuRequest;
class QWebEnginePage;

// The menu for what was clicked. It deletes itself when it closes.
QMenu* MakePageMenu(CHtmlViewEx& view, QWebEnginePage& page, const QWebEngineContextMenuRequest& request);
