#pragma once
// Callback 24: "Aenderungen bestaetigen" (dialog 9012) asks once; on "Ja"
// every combination position of the project takes over the options its
// check changed, so none stays marked "Geaendert".

namespace varnex {

class CVarnexApp;

class CAckChanges
{
public:
    explicit CAckChanges(CVarnexApp &app) : m_app(app) {}
    void Run();

private:
    CVarnexApp &m_app;
};

}  // namespace varnex
