// The checks of zerant-check, in the order they run. Each adds every problem
// it finds to the report and goes on; none stops at the first.
#pragma once

#include "tools/check/check_report.h"
#include "tools/check/data_set.h"

namespace zerant::check {

// "Options.ini": the keys the game reads at start, and the language folder.
void CheckOptions(TDataSet& data, TCheckReport& report);
// Every picture and sound decodes as the game decodes it at start, and
// every picture and sound the game asks for by name is there. Fills the
// game's picture and sound lists, which the later checks look names up in.
void CheckPicturesAndSounds(TDataSet& data, TCheckReport& report);
// Ship files: their pictures and flight figures.
void CheckShips(TDataSet& data, TCheckReport& report);
// Mission files, single and campaign: what they name, their numbers, their
// descriptions in every language; and the campaign's numbering.
void CheckMissions(TDataSet& data, TCheckReport& report);
// Language folders: the 24 texts, the text files the menus open.
void CheckLanguages(TDataSet& data, TCheckReport& report);
// Every text file of the data set can be read (a plain file within the
// size the game reads) and gives the game the characters it holds.
void CheckTextFiles(TDataSet& data, TCheckReport& report);

// All of them, in this order.
void CheckDataSet(TDataSet& data, TCheckReport& report);

}  // namespace zerant::check
