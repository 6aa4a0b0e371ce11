varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 colordelta;

// Every channel multiplied by its factor.
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord) * colordelta;
}
