#pragma once
// Callback 24: "Aenderungen bestaetigen" (dialog 9012) asks once; on "Ja"
// every combination position of the project takes over the options its
// check changed, so none stays marked "Geaendert".

class QWidget;

namespace varnex {

class CVarnexApp;

class CAckChanges
{
public:
    explicit CAckChanges(CVarnexApp &app) : m_app(app) {}
    void Run();

    // The question alone (the configurator page asks it for its one combination); true on "Ja".
    static bool Ask(CVarnexApp &app, QWidget *parent);

private:
    CVarnexApp &m_app;
};

}  // namespace varnex
