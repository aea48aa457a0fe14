// Which of the main window's bars are shown, as the profile holds it: a summary section and one section for each bar.
#pragma once

#include "kit/band_state.h"

class Profile;

struct BarVisibility {
    BandId id;
    bool visible;
};

std::vector<BarVisibility> ReadBarVisibility(const Profile& profile, const QString& prefix);
void WriteBarVisibility(Profile& profile, const QString& prefix, const std::vector<BarVisibility>& bars);

// Deletes what versions 1.1 and 1.2 have left in the profile.
void DeleteOlderBarStates(Profile& profile);
