#pragma once
// A template dialog that translates its caption and controls with its dialog
// key the first time it opens and fills its controls in OnInitDialog each
// time it is shown: the base of the program's and the exchange's dialogs.

#include "platform/gui/templatedialog.h"
#include "platform/gui/windowtranslation.h"

namespace platform {

class KeyedDialog : public TemplateDialog
{
    Q_OBJECT
public:
    // Without `translate` the texts stay as the template has them.
    KeyedDialog(const ResourceModule &module, int templateId, const QString &dialogKey, TranslateFunction translate,
                QWidget *parent);

    const QString &DialogKey() const { return m_dialogKey; }

protected:
    virtual void OnInitDialog() {}
    void showEvent(QShowEvent *event) override;

private:
    QString m_dialogKey;
    TranslateFunction m_translate;
    bool m_translated = false;
};

}  // namespace platform
