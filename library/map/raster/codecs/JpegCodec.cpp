#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

struct TJpegErrors
{
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegErrors *>(info->err)->Jump, 1);
}

void SilentMessage(j_common_ptr) {}

void InstallErrors(jpeg_error_mgr &manager)
{
    jpeg_std_error(&manager);
    manager.error_exit = JumpOnError;
    manager.output_message = SilentMessage;
}

} // namespace

TDecodedImage DecodeJpeg(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    TJpegErrors errors{};
    info.err = &errors.Manager;
    InstallErrors(errors.Manager);
    TDecodedImage decoded;
    volatile bool failed = false;
    volatile bool tooLarge = false;
    if (setjmp(errors.Jump)) {
        failed = true;
    } else {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()));
        jpeg_read_header(&info, TRUE);
        const bool grey = info.num_components == 1;
        info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        if (info.image_width > MaxRasterSide || info.image_height > MaxRasterSide
            || (std::int64_t(info.image_width) * 4 * info.image_height > MaxDecodedImageBytes)) {
            tooLarge = true;
            std::longjmp(errors.Jump, 1);
        }
        jpeg_start_decompress(&info);
        decoded.Image = QImage(int(info.output_width), int(info.output_height),
                               grey ? QImage::Format_Indexed8 : QImage::Format_RGB888);
        if (decoded.Image.isNull() || int(info.output_components) != (grey ? 1 : 3))
            std::longjmp(errors.Jump, 1);
        decoded.PixelType = grey ? 5 : 9;
        if (grey) {
            QList<QRgb> table;
            for (int i = 0; i < 256; ++i)
                table.append(qRgb(i, i, i));
            decoded.Image.setColorTable(table);
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = decoded.Image.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    if (tooLarge)
        CheckDecodedSize(MaxRasterSide + 1, 1, 32);
    if (failed)
        throw ERasterError(QStringLiteral("Неверный формат растра"));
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
        bytes = QByteArray(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    }
    jpeg_destroy_compress(&info);
    std::free(output);
    if (failed)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    return bytes;
}
