#pragma once

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class QLabel;

// The About box (dialog 137): the version line (control 1013, preset through text before the
// box opens), the physical memory (control 1000) and the free space where the program works
// (control 1001), each in kilobytes.
class CAboutDlg : public QDialog
{
public:
    // What the box reports of the machine; a figure that could not be read is empty.
    struct SystemFigures
    {
        std::optional<uint64_t> totalMemoryKilobytes;
        std::optional<uint64_t> freeKilobytes;
        std::string place; // where the free space was measured
    };

    explicit CAboutDlg(QWidget* parent = nullptr);

    // Shows the box modally with the figures (the machine's own unless given): IDOK.
    int32_t DoModal();
    void SetSystemFigures(SystemFigures figures) { m_figures = std::move(figures); }

    // The machine's memory and the free space of the file system that holds folder.
    static SystemFigures QuerySystemFigures(const std::filesystem::path& folder);
    // Free blocks times block size, in kilobytes, computed in 64 bits.
    static uint64_t FreeKilobytes(uint64_t freeBlocks, uint64_t blockSize);

    // The texts the box shows, once shown (or filled by OnInitDialog).
    QString LabelText(int control) const;
    void OnInitDialog();

    std::string text;

private:
    std::optional<SystemFigures> m_figures;
    QLabel* m_version = nullptr;
    QLabel* m_memory = nullptr;
    QLabel* m_disk = nullptr;
};
