// The dialog that tells what is known about a page.
#pragma once

class CHtmlViewEx;

void ShowPageProperties(CHtmlViewEx& view);
