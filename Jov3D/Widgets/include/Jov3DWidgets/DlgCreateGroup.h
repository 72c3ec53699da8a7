#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>

namespace JovEntities
{
class JovFactoryBase;
}

// The name of a new group (kind 0) or layer (kind 1); OK follows the factory's name rules.
class CDlgCreateGroup : public CJovDialog
{
public:
    explicit CDlgCreateGroup(QWidget* parent = nullptr);

    bool InitDialog() override;

    std::string m_name;
    int m_kind = 0;
    const JovEntities::JovFactoryBase* m_factory = nullptr;

protected:
    bool OnOK() override;

private:
    void ApplyNameCheck();

    QLineEdit* m_nameEdit;
};
