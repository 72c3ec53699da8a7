// The component generator control: it edits a component source's parameters (text and default
// of each; their names are the design's) and its formulas, checks the formulas through the
// program's formula checking, and saves the source with everything else in it kept.
#include <App/GeneratorControl.h>

#include <Formulas/ComponentSourceText.h>
#include <SafeSave/SafeSaveFile.h>

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
// The values double as table column indices, 0 to 2, so their order must match the three header
// labels set in the constructor.
enum Column
{
    NameColumn,
    TextColumn,
    DefaultColumn
};

// Text flows from the file into m_source, through Show into the widgets, and back through Edited
// and RewriteComponentSource into the file. Edits live only in the widgets until Save reads them.
class ComponentEditor : public QWidget
{
public:
    // The host structure is copied, so the caller's pointer need not outlive this call, but the
    // functions it points to must stay valid as long as the editor. A null host is turned away by
    // JovCreateGeneratorControl before it gets here.
    ComponentEditor(QWidget* parent, const JovGeneratorHost* host) : QWidget(parent), m_host(*host)
    {
        setObjectName("componentEditor");
        m_file = new QLabel(this);
        m_file->setObjectName("component");
        m_parameters = new QTableWidget(0, 3, this);
        m_parameters->setObjectName("parameters");
        m_parameters->setHorizontalHeaderLabels({"Parameter", "Text", "Default"});
        m_parameters->horizontalHeader()->setStretchLastSection(true);
        m_formulas = new QPlainTextEdit(this);
        m_formulas->setObjectName("formulas");
        m_status = new QLabel(this);
        m_status->setObjectName("status");
        m_status->setWordWrap(true);
        m_save = new QPushButton("Save the component", this);
        m_save->setObjectName("save");
        // Only a successful Open enables the button, since a save needs source text to rewrite.
        m_save->setEnabled(false);
        connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_file);
        layout->addWidget(new QLabel("Parameters", this));
        // Spare height is shared 2 to 1 between the table and the formula box below.
        layout->addWidget(m_parameters, 2);
        layout->addWidget(new QLabel("Formulas, one a line", this));
        layout->addWidget(m_formulas, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(m_status, 1);
        row->addWidget(m_save);
        layout->addLayout(row);
    }

    // Ids outside the cases are ignored without a message. Order matters for a new component:
    // JovGeneratorInvokeText2 empties the formula box through Show, so formulas given by
    // JovGeneratorInvokeText0 must come after it to remain.
    void Call(int32_t id, const std::string& argument)
    {
        switch (id)
        {
        case JovGeneratorSetPluginFolder:
            m_pluginFolder = argument;
            break;
        case JovGeneratorOpenComponent:
            Open(argument);
            break;
        case JovGeneratorInvokeText2:
            // A new component: where it will be written once it has a source.
            m_path = QString::fromStdString(argument);
            m_file->setText(m_path);
            Show(ComponentContents());
            break;
        case JovGeneratorInvokeText0:
            m_formulas->setPlainText(QString::fromStdString(argument));
            break;
        case JovGeneratorInvokeText1:
            // The definitions of a new component have no source to go into yet.
            break;
        default:
            break;
        }
    }

private:
    void Open(const std::string& path)
    {
        m_path = QString::fromStdString(path);
        m_file->setText(m_path);
        // Cleared before the read, so that a failed open can't leave the previous component's text
        // to be written under the new path.
        m_source.clear();
        QFile file(m_path);
        ComponentContents source;
        if (!file.open(QIODevice::ReadOnly))
        {
            Show(ComponentContents());
            m_status->setText("The component cannot be read: " + m_path);
            return;
        }
        m_source = file.readAll().toStdString();
        if (!ReadComponentSource(m_source, source))
        {
            m_source.clear();
            Show(ComponentContents());
            m_status->setText("This file is no component source: " + m_path);
            return;
        }
        Show(source);
        // Must follow Show, which disables the button each time.
        m_save->setEnabled(true);
        m_status->setText(
            QString("%1 parameters, %2 formulas").arg(source.parameters.size()).arg(source.formulas.size()));
    }

    // Fills the widgets from the contents and leaves saving disabled for the caller to enable.
    // Empty contents give zero rows and an empty formula box.
    void Show(const ComponentContents& source)
    {
        m_save->setEnabled(false);
        m_parameters->setRowCount(static_cast<int>(source.parameters.size()));
        for (int row = 0; row < static_cast<int>(source.parameters.size()); ++row)
        {
            const ComponentParameter& p = source.parameters[static_cast<std::size_t>(row)];
            auto* name = new QTableWidgetItem(QString::fromStdString(p.name));
            // Names are read back from these cells in Edited, so locking them keeps the names as
            // loaded.
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            // The table owns its items and deletes the one replaced. Each row gets all three,
            // which is why Edited can use item() without a null check.
            m_parameters->setItem(row, NameColumn, name);
            m_parameters->setItem(row, TextColumn, new QTableWidgetItem(QString::fromStdString(p.text)));
            m_parameters->setItem(row, DefaultColumn, new QTableWidgetItem(QString::number(p.value, 'g', 6)));
        }
        QStringList formulas;
        for (const std::string& formula : source.formulas)
            formulas << QString::fromStdString(formula);
        m_formulas->setPlainText(formulas.join('\n'));
    }

    // The table and the formula box as a source; false with the reason shown.
    bool Edited(ComponentContents& source)
    {
        // Rows are appended to the source passed in, so it must start empty; after a false return
        // it may be partly filled and must be dropped.
        for (int row = 0; row < m_parameters->rowCount(); ++row)
        {
            ComponentParameter p;
            p.name = m_parameters->item(row, NameColumn)->text().toStdString();
            p.text = m_parameters->item(row, TextColumn)->text().toStdString();
            bool number = false;
            p.value = m_parameters->item(row, DefaultColumn)->text().trimmed().toDouble(&number);
            if (!number || !std::isfinite(p.value))
            {
                m_status->setText("The default of " + QString::fromStdString(p.name) + " is not a number.");
                return false;
            }
            source.parameters.push_back(p);
        }
        // Blank lines are dropped and the others trimmed, so "a", an empty line and " b " give the
        // two formulas "a" and "b".
        for (const QString& line : m_formulas->toPlainText().split('\n'))
            if (!line.trimmed().isEmpty())
                source.formulas.push_back(line.trimmed().toStdString());
        // The checker takes the names as one text with a newline after each: parameters L and W
        // give "L\nW\n".
        std::string names;
        for (const ComponentParameter& p : source.parameters)
            names += p.name + "\n";
        char message[1024] = {};
        // A result of 0 means the formulas are refused. A host without a checker skips the check,
        // and the edit is accepted.
        if (m_host.checkFormulas != nullptr &&
            m_host.checkFormulas(names.c_str(), ComponentFormulaText(source).c_str(), message, sizeof message) == 0)
        {
            // Ends the text even if the host filled the whole buffer.
            message[sizeof message - 1] = '\0';
            m_status->setText(QString::fromUtf8(message));
            return false;
        }
        return true;
    }

    void Save()
    {
        ComponentContents source;
        if (m_source.empty() || !Edited(source))
            return;
        // The loaded text is the base, with the edited parameters and formulas put into it.
        const std::string text = RewriteComponentSource(m_source, source);
        SafeSave::SafeSaveFile file;
        // The steps stop at the first failure, and m_source then keeps its old text, so another
        // try starts from the same base.
        if (!file.Open(m_path.toStdString()) || !file.Write(text) || !file.Commit())
        {
            m_status->setText("The component cannot be written: " + m_path);
            return;
        }
        // The next save must build on what was just written.
        m_source = text;
        m_status->setText("The component is saved.");
    }

    JovGeneratorHost m_host;
    std::string m_pluginFolder;
    QString m_path;
    // The source as last read or saved; empty means there is nothing to save into.
    std::string m_source;
    QLabel* m_file = nullptr;
    QTableWidget* m_parameters = nullptr;
    QPlainTextEdit* m_formulas = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
};

struct Control : JovGeneratorControl
{
    // Becomes null by itself when the parent widget deletes the editor first.
    QPointer<ComponentEditor> editor;
};

void CallControl(JovGeneratorControl* control, int32_t id, const char* argument)
{
    // The cast holds because this function is installed only on Control objects made by
    // JovCreateGeneratorControl.
    auto* self = static_cast<Control*>(control);
    if (self->editor)
        self->editor->Call(id, argument != nullptr ? argument : "");
}

void DestroyControl(JovGeneratorControl* control)
{
    auto* self = static_cast<Control*>(control);
    // Does nothing if the parent has already deleted the editor; otherwise the editor leaves its
    // parent as it is deleted.
    delete self->editor.data();
    delete self;
}
} // namespace

// Exported with C linkage so that it can be looked up by its plain name. Returns null for a null
// class id or host, or for another class id. The caller releases the control through its destroy
// function, while the editor also belongs to the parent widget, if one is given.
extern "C" __attribute__((visibility("default"))) JovGeneratorControl*
JovCreateGeneratorControl(const char* classId, void* parentWidget, const JovGeneratorHost* host)
{
    if (classId == nullptr || host == nullptr || std::strcmp(classId, JOV_GENERATOR_CONTROL_CLASS_ID) != 0)
        return nullptr;
    auto* control = new Control;
    control->editor = new ComponentEditor(static_cast<QWidget*>(parentWidget), host);
    control->widget = control->editor.data();
    control->call = &CallControl;
    control->destroy = &DestroyControl;
    return control;
}
