#include "app/options/page_mouse_page.h"

#include "app/options/command_combo_box.h"
#include "app/options/mouse_labels.h"

namespace {

constexpr struct {
    const char* label;
    Command CPropertyStore::*setting;
} kClicks[] = {
    {kDoubleClickLabel, &CPropertyStore::browserDoubleClick},
    {kWheelClickLabel, &CPropertyStore::browserWheelClick},
    {"Ctrl+右クリック", &CPropertyStore::browserCtrlRClick},
    {"Ctrl+ホイールクリック", &CPropertyStore::browserCtrlWClick},
    {"Shift+右クリック", &CPropertyStore::browserShiftRClick},
    {kShiftWheelClickLabel, &CPropertyStore::browserShiftWClick},
    {"Alt+右クリック", &CPropertyStore::browserAltRClick},
    {"Alt+ホイールクリック", &CPropertyStore::browserAltWClick},
    {kLeftWheelClickLabel, &CPropertyStore::browserLeftWClick},
    {kLeftRightClickLabel, &CPropertyStore::browserLeftRClick},
};

}  // namespace

CPropertyPageBrowser::CPropertyPageBrowser(const OptionsContext& context)
{
    QList<Field> fields;
    for (const auto& [label, setting] : kClicks) {
        Command& command = context.settings.*setting;
        auto* box = new CCommandComboBox(context.menuBar);
        box->SelectCommand(command);
        Watch(box);
        WhenApplied([&command, box] { command = box->GetSelectedCommand(); });
        fields.append({label, box});
    }
    setLayout(Column({Group("ブラウザ上でのマウス操作の設定", Fields(fields)), Note(kLeftButtonNote), Stretch()}));
}
