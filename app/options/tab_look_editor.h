// A sample of one kind of tab, active or not, with the buttons that choose its colours and font.
#pragma once

#include "store/property_store.h"

#include <QWidget>

class QLabel;

struct TabLook {
    ColorValue text;
    ColorValue back;
    FontSetting font;
};

class TabLookEditor : public QWidget {
    Q_OBJECT

public:
    // What the two buttons at the end set.
    struct Presets {
        TabLook reset;
        TabLook system;
    };

    TabLookEditor(const QString& name, TabLook look, const Presets& presets);

    const TabLook& Look() const { return m_look; }

signals:
    void Changed();

private:
    void ChooseColor(ColorValue TabLook::*which);
    void ChooseFont();
    void SetLook(TabLook look);

    TabLook m_look;
    QLabel* m_sample;
};
