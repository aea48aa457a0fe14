// A drop-down list of the items in one of the favorites' system folders: the search engines or the proxies.
#pragma once

#include "store/link_item.h"

#include <QComboBox>

class CQuilDoc;

class FolderBox : public QComboBox {
public:
    // Follows the favorites. The selection keeps its index, or goes to the first entry when that index is gone.
    FolderBox(CQuilDoc& document, ItemId folder);

    // 0 when the list is empty.
    ItemId SelectedItem() const { return currentData().toUInt(); }
    // Nothing changes for an item that is not listed.
    void SelectItem(ItemId id);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void Fill();

    CQuilDoc& m_document;
    ItemId m_folder;
};
