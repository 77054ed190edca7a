/*
 * Builds the keyed dialog from the environment's resources and translation, keeps a copy of the
 * environment and attaches its colour scheme.
 */
#include "exchange/gui/exchangedialog.h"

CExchangeDialog::CExchangeDialog(const ExportEnvironment &env, int templateId, const QString &dialogKey,
                                 QWidget *parent)
    : platform::KeyedDialog(env.Resources, templateId, dialogKey, env.Translate, parent), m_env(env)
{
    platform::attachColors(this, env.Scheme);
}
