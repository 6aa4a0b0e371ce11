varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 maskColor;

// A mask colour with alpha 0 is no mask; otherwise its rgb multiplies the picture.
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (maskColor.a > 0.0) c.rgb *= maskColor.rgb;
    gl_FragColor = c;
}
