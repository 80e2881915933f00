/*
 * Turns JPEG bytes into grey or RGB images and back through libjpeg, whose fatal errors are
 * brought out by a long jump instead of ending the process. Each direction installs the handlers,
 * marks the jump target and drives libjpeg row by row; a jump lands in the failed branch, after
 * which the libjpeg object is destroyed and only then an exception thrown. Decoding reads grey and
 * RGB rows straight into the image, while CMYK rows pass through a buffer and CmykRowToRgb.
 */
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/codecs/SampleConversions.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

namespace {

// Manager has to stay the first member: JumpOnError receives only the libjpeg object and casts its
// err pointer back to this struct to find Jump.
struct TJpegErrors
{
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegErrors *>(info->err)->Jump, 1);
}

// Takes the place of libjpeg's handler that prints messages to standard error.
void SilentMessage(j_common_ptr) {}

void InstallErrors(jpeg_error_mgr &manager)
{
    jpeg_std_error(&manager);
    manager.error_exit = JumpOnError;
    manager.output_message = SilentMessage;
}

} // namespace

namespace {

// One row of CMYK samples to RGB. Adobe's programs write the inks inverted (0 full ink) and
// mark the file with their APP14 marker; without it the samples are the inks themselves.
void CmykRowToRgb(const JSAMPLE *cmyk, std::uint8_t *rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        // An inverted sample of 55 means ink 200; without the flag it is ink 55. The fourth
        // sample, black, is combined with each of the other three.
        const auto ink = [&](int channel) { return std::uint32_t(inverted ? 255 - cmyk[channel] : cmyk[channel]); };
        for (int channel = 0; channel < 3; ++channel)
            rgb[channel] = ChannelOfInk(ink(channel), ink(3));
    }
}

// The refusal for libjpeg's error code: a precision it is not built for has no pixel type, a
// colour conversion it lacks is a failed conversion, anything else damage.
[[noreturn]] void RaiseJpegError(int code, bool tooLarge, bool unsupported)
{
    if (tooLarge)
        CheckDecodedSize(MaxRasterSide + 1, 1, 32);
    if (unsupported || code == JERR_BAD_PRECISION)
        RaiseUnsupportedSamples();
    if (code == JERR_CONVERSION_NOTIMPL)
        RaiseConversionFailure();
    RaiseFormatError();
}

} // namespace

TDecodedImage DecodeJpeg(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    TJpegErrors errors{};
    info.err = &errors.Manager;
    InstallErrors(errors.Manager);
    TDecodedImage decoded;
    std::vector<JSAMPLE> cmykRow;
    // Volatile, because they change after setjmp; a plain local changed there has no defined value
    // once longjmp has come back.
    volatile bool failed = false;
    volatile bool tooLarge = false;
    volatile bool unsupported = false;
    if (setjmp(errors.Jump)) {
        failed = true;
    } else {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()));
        jpeg_read_header(&info, TRUE);
        const int components = info.num_components;
        if (components != 1 && components != 3 && components != 4) {
            // Problems found by this function jump by hand, so that they share the clean-up with
            // libjpeg's own errors.
            unsupported = true;
            std::longjmp(errors.Jump, 1);
        }
        // libjpeg converts YCbCr to RGB and YCCK to CMYK itself but not CMYK to RGB, so four
        // components come out as CMYK.
        info.out_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
        if (info.image_width > MaxRasterSide || info.image_height > MaxRasterSide
            || (std::int64_t(info.image_width) * 4 * info.image_height > MaxDecodedImageBytes)) {
            tooLarge = true;
            std::longjmp(errors.Jump, 1);
        }
        jpeg_start_decompress(&info);
        const bool grey = components == 1;
        decoded.Image = QImage(int(info.output_width), int(info.output_height),
                               grey ? QImage::Format_Indexed8 : QImage::Format_RGB888);
        // The row buffers are sized for this number of components a pixel, so any other output
        // width must be refused before the first row.
        if (decoded.Image.isNull() || int(info.output_components) != components)
            std::longjmp(errors.Jump, 1);
        decoded.PixelType = grey ? 5 : 9;
        if (grey)
            decoded.Image.setColorTable(GreyTable());
        if (components == 4)
            cmykRow.resize(std::size_t(info.output_width) * 4);
        while (info.output_scanline < info.output_height) {
            std::uint8_t *line = decoded.Image.scanLine(int(info.output_scanline));
            // CMYK takes 4 bytes a pixel where the image row has 3, so it cannot be read in place.
            JSAMPROW row = components == 4 ? cmykRow.data() : line;
            if (jpeg_read_scanlines(&info, &row, 1) != 1)
                std::longjmp(errors.Jump, 1);
            if (components == 4)
                CmykRowToRgb(cmykRow.data(), line, info.output_width, info.saw_Adobe_marker);
        }
        jpeg_finish_decompress(&info);
    }
    const int code = errors.Manager.msg_code;
    // Runs on success and failure alike and must precede the throw, which would otherwise leave
    // libjpeg's memory held.
    jpeg_destroy_decompress(&info);
    if (failed)
        RaiseJpegError(code, tooLarge, unsupported);
    return decoded;
}

QByteArray EncodeJpeg(const QImage &source, int quality, bool greyscale)
{
    const QImage image = source.convertToFormat(greyscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct info{};
    TJpegErrors errors{};
    info.err = &errors.Manager;
    InstallErrors(errors.Manager);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    QByteArray bytes;
    volatile bool failed = false;
    if (setjmp(errors.Jump)) {
        failed = true;
    } else {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &output, &outputSize);
        info.image_width = JDIMENSION(image.width());
        info.image_height = JDIMENSION(image.height());
        info.input_components = greyscale ? 1 : 3;
        info.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        // The output size is final only after jpeg_finish_compress. The buffer is one that libjpeg
        // allocated with malloc, so its bytes are copied out before it is freed.
        bytes = QByteArray(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    }
    jpeg_destroy_compress(&info);
    std::free(output);
    if (failed)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    return bytes;
}
