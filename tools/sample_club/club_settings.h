#pragma once
// The settings of a club whose first run took every default, with printer G (the Epson
// FX Series) and access key K: what tests, benchmarks and the screenshot tool lay out as
// a set-up club folder.

#include "settings/system_settings.h"

namespace sample_club {

inline settings::SystemSettings DefaultClubSettings() {
  settings::SystemSettings values;
  values.ProgramTitle = "The TEEWISE";
  values.HomeLocation = "Tallowmere, South Carolina";
  values.CourseLength = "18";
  values.CourseRating = "70.0";
  values.PrinterLetter = "G";
  values.PrinterReady = "Y";
  values.AccessKeyLetter = "K";
  values.VideoChoice = "5";
  values.VideoSystemName = "Ega 64 Color Display";
  values.EgaVgaColorFlag = -1;
  values.EgaVgaColorFlag2 = -1;
  values.CgaColorFlag = 0;
  values.MonochromeFlag = 0;
  values.PrinterName = "Epson FX Series";
  values.PrinterStatusText = "Ready - ON LINE";
  values.AssociationAbbreviation = "USGA";
  values.GolferNotice = "Have a nice day!";
  return values;
}

}  // namespace sample_club
