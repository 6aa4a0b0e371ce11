varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

// The picture in grey: every pixel takes its luminance.
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(luma), c.a);
}
