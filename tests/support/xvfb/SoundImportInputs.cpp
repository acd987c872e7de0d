// The inputs of the sound-import test on the real standalone application,
// made by the generators the in-process tests use:
//
//   qel_sound_import_inputs files <folder> <seconds>
//     writes long.wav (<seconds> of a stereo 48 kHz 16-bit sine), the files
//     as common tools write them whose metadata the reader steps over
//     (cue-points.wav, markers.aiff, long-comment.wav), one longer than the
//     longest sound (eleven-minutes.wav) and one that decodes to hours from
//     57 KB (constant.flac);
//   qel_sound_import_inputs refusal <file> <cause> <width> <height> <picture.ppm>
//     paints the editor's panel telling that <file> was refused for <cause>,
//     over a view of <width> x <height> as the editor paints it, into a
//     binary PPM, and prints the rectangle of its title and text ("x y width
//     height"), the pixels a test compares with the window's, and the centre
//     of its button ("x y"), in the view's coordinates.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/SoundfileRefusedNotice.h"
#include "plugin/ui/adapters/NoticeAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/QelLookAndFeel.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/LongCompressedSounds.h"
#include "support/plugin/TestSoundFiles.h"

namespace {

bool writeBytes(const juce::File& file, const std::string& bytes) {
    return file.replaceWithData(bytes.data(), bytes.size());
}

int writeFiles(const juce::File& folder, int seconds) {
    namespace hostile = tk::qel::test::hostile;
    if (!folder.createDirectory())
        return 1;
    const bool written =
        tk::qel::test::writeSoundFile(
            folder.getChildFile("long.wav"), false, 48000.0, 16,
            tk::qel::test::sineChannels(2, seconds * 48000, 48000.0, 220.0)) &&
        writeBytes(folder.getChildFile("cue-points.wav"), hostile::wavWithCuePoints()) &&
        writeBytes(folder.getChildFile("markers.aiff"), hostile::aiffWithMarkers()) &&
        writeBytes(folder.getChildFile("long-comment.wav"), hostile::wavWithLongComment()) &&
        writeBytes(folder.getChildFile("eleven-minutes.wav"), hostile::longQuietWav(660)) &&
        writeBytes(folder.getChildFile("constant.flac"),
                   tk::qel::test::longsound::constantFlac(4096, 48000));
    return written ? 0 : 1;
}

int paintRefusal(const std::string& file, const std::string& cause, int width, int height,
                 const std::string& picture) {
    if (width < 1 || height < 1)
        return 2;
    tk::qel::QelLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    int status = 1;
    {
        tk::qel::ConfirmationComponent panel;
        panel.setBounds(0, 0, width, height);
        tk::qel::NoticeAdapter notice(panel);
        tk::qel::core::tellSoundfileRefused(notice, file, cause);
        juce::Image image(juce::Image::RGB, width, height, true);
        {
            juce::Graphics g(image);
            panel.paintEntireComponent(g, false);
        }
        std::ofstream out(picture, std::ios::binary | std::ios::trunc);
        out << "P6\n" << width << ' ' << height << "\n255\n";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const juce::Colour c = image.getPixelAt(x, y);
                out.put(static_cast<char>(c.getRed()));
                out.put(static_cast<char>(c.getGreen()));
                out.put(static_cast<char>(c.getBlue()));
            }
        const auto text = panel.titleLabel().getBounds().getUnion(panel.messageLabel().getBounds());
        const auto button = panel.confirmButton().getBounds().getCentre();
        std::printf("%d %d %d %d %d %d\n", text.getX(), text.getY(), text.getWidth(),
                    text.getHeight(), button.getX(), button.getY());
        status = out ? 0 : 1;
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "files" && argc == 4)
        return writeFiles(juce::File(juce::String(argv[2])), std::atoi(argv[3]));
    if (command == "refusal" && argc == 7)
        return paintRefusal(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    std::fprintf(stderr,
                 "usage: %s files <folder> <seconds>\n"
                 "       %s refusal <file> <cause> <width> <height> <picture.ppm>\n",
                 argv[0], argv[0]);
    return 2;
}
