#pragma once
// The question "Projekt laden", asked while a project file of version 2 is
// read: was the project made before the 2015 program version (answer 2: the
// positions are read as stored) or from it (answer 3: every position's
// container version is taken as 3)? 0 means the dialog was closed without a
// choice, and the file is not opened.
//
// The program installs its dialog; tests install scripted answers. Without
// one installed the answer is 0.

class OpenFileVersionQuestion
{
public:
    enum Answer { Refused = 0, BeforeVersion2015 = 2, FromVersion2015 = 3 };

    virtual ~OpenFileVersionQuestion();
    virtual int AskOpenFileVersion() = 0;
};

OpenFileVersionQuestion &openFileVersionQuestion();
void setOpenFileVersionQuestion(OpenFileVersionQuestion *question);  // not owned; nullptr restores the default
