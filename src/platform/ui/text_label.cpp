/*
 * A label is plain data, and its one method registers the fields with the type builder.
 */
#include "platform/ui/text_label.h"

namespace furrow {

void TextLabel::Describe(TypeBuilder<TextLabel>& type) {
    type.Field("text", &TextLabel::text);
    type.Field("fontSize", &TextLabel::fontSize);
    type.Field("color", &TextLabel::color);
    type.Field("alignment", &TextLabel::alignment);
    type.Field("richText", &TextLabel::richText);
}

}  // namespace furrow
