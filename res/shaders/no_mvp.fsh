varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 maskColor;
uniform float grayScale;

// maskColor with alpha 0 leaves the colour alone; otherwise its rgb multiplies.
// grayScale blends towards the pixel's luminance.
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (maskColor.a > 0.0) c.rgb *= maskColor.rgb;
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(luma), clamp(grayScale, 0.0, 1.0));
    gl_FragColor = c;
}
