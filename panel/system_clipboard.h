// The desktop's clipboard, for copying, cutting and pasting bookmark items.
#pragma once

#include "store/link_tree_ex.h"

class SystemClipboard : public ItemClipboard {
public:
    void SetData(std::unique_ptr<QMimeData> data) override;
    const QMimeData* GetData() const override;
};
