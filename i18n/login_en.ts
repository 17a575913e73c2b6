<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="动态验证码已发送至号码为%@的手机">
        <source>动态验证码已发送至号码为%@的手机</source>
        <translation>A verification code has been sent to the mobile number %@</translation>
    </message>
    <message id="发送">
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message id="发送验证邮件">
        <source>发送验证邮件</source>
        <translation>Send verification e-mail</translation>
    </message>
    <message id="大陆客服 %@&#10;香港客服 %@">
        <source>大陆客服 %@
香港客服 %@</source>
        <translation>Mainland service %@
Hong Kong service %@</translation>
    </message>
    <message id="暂不支持在线注册，请联系客服开户">
        <source>暂不支持在线注册，请联系客服开户</source>
        <translation>Online registration is not available. Please call customer service to open an account</translation>
    </message>
    <message id="暂不支持在线找回密码，请联系客服重置">
        <source>暂不支持在线找回密码，请联系客服重置</source>
        <translation>Online password recovery is not available. Please call customer service to reset it</translation>
    </message>
    <message id="忘记密码">
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message id="手机不在身边">
        <source>手机不在身边</source>
        <translation>Phone not at hand</translation>
    </message>
    <message id="%@手机号">
        <source>%@手机号</source>
        <translation>%@ mobile number</translation>
    </message>
    <message id="手机号">
        <source>手机号</source>
        <translation>mobile number</translation>
    </message>
    <message id="无法验证此邮箱，请拨打客服电话。">
        <source>无法验证此邮箱，请拨打客服电话。</source>
        <translation>Cannot verify this mailbox? Please call customer service.</translation>
    </message>
    <message id="注册账号">
        <source>注册账号</source>
        <translation>Sign up</translation>
    </message>
    <message id="登录密码">
        <source>登录密码</source>
        <translation>Login password</translation>
    </message>
    <message id="自动登录">
        <source>自动登录</source>
        <translation>Auto login</translation>
    </message>
    <message id="获取验证码">
        <source>获取验证码</source>
        <translation>Get code</translation>
    </message>
    <message id="记住密码">
        <source>记住密码</source>
        <translation>Remember password</translation>
    </message>
    <message id="请输入手机验证码">
        <source>请输入手机验证码</source>
        <translation>Enter the SMS code</translation>
    </message>
    <message id="%1S">
        <source>%1S</source>
        <translation>%1s</translation>
    </message>
    <message id="重发">
        <source>重发</source>
        <translation>Resend</translation>
    </message>
    <message id="首次登录此台设备,需要通过您的开户邮箱进行验证。&#10;&#10;%@">
        <source>首次登录此台设备,需要通过您的开户邮箱进行验证。

%@</source>
        <translation>This is your first login on this device. Please verify it with the e-mail address of your account.

%@</translation>
    </message>
    <message id="首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?">
        <source>首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?</source>
        <translation>This is your first login on this device. It must be verified through the mobile number %@. Send a verification code?</translation>
    </message>
    <message id="验证码已发送至：">
        <source>验证码已发送至：</source>
        <translation>Code sent to: </translation>
    </message>
    <message id="登录">
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message id="正在登录...">
        <source>正在登录...</source>
        <translation>Logging in...</translation>
    </message>
    <message id="使用其他方式登录">
        <source>使用其他方式登录</source>
        <translation>Log in another way</translation>
    </message>
    <message id="使用手机号登录">
        <source>使用手机号登录</source>
        <translation>Log in with mobile number</translation>
    </message>
    <message id="瑞曦号或邮箱号">
        <source>瑞曦号或邮箱号</source>
        <translation>Ruixi ID or e-mail</translation>
    </message>
    <message id="请输入手机/邮箱/瑞曦号">
        <source>请输入手机/邮箱/瑞曦号</source>
        <translation>Please enter a mobile number, e-mail or Ruixi ID</translation>
    </message>
    <message id="请输入密码">
        <source>请输入密码</source>
        <translation>Please enter the password</translation>
    </message>
    <message id="登录失败">
        <source>登录失败</source>
        <translation>Login failed</translation>
    </message>
    <message id="网络出错">
        <source>网络出错</source>
        <translation>Network error</translation>
    </message>
    <message id="网络出错，服务器证书不受信任">
        <source>网络出错，服务器证书不受信任</source>
        <translation>Network error: the server&apos;s certificate is not trusted</translation>
    </message>
    <message id="服务器繁忙，请稍后再试">
        <source>服务器繁忙，请稍后再试</source>
        <translation>The server is busy, please try again later</translation>
    </message>
    <message id="登录超时，请重新登录">
        <source>登录超时，请重新登录</source>
        <translation>Login timed out, please log in again</translation>
    </message>
    <message id="发送失败">
        <source>发送失败</source>
        <translation>Sending failed</translation>
    </message>
    <message id="验证失败">
        <source>验证失败</source>
        <translation>Verification failed</translation>
    </message>
    <message id="绑定失败">
        <source>绑定失败</source>
        <translation>Binding failed</translation>
    </message>
    <message id="账号或密码错误">
        <source>账号或密码错误</source>
        <translation>Wrong account or password</translation>
    </message>
    <message id="账户已冻结，请联系客服：400-000-0000">
        <source>账户已冻结，请联系客服：400-000-0000</source>
        <translation>The account is frozen. Please call customer service: 400-000-0000</translation>
    </message>
    <message id="账户已锁定">
        <source>账户已锁定</source>
        <translation>The account is locked</translation>
    </message>
    <message id="验证码错误或已失效">
        <source>验证码错误或已失效</source>
        <translation>The code is wrong or has expired</translation>
    </message>
    <message id="验证已失效，请重新获取验证码">
        <source>验证已失效，请重新获取验证码</source>
        <translation>The verification has expired, please get a new code</translation>
    </message>
    <message id="手机号未注册">
        <source>手机号未注册</source>
        <translation>This mobile number is not registered</translation>
    </message>
    <message id="邮箱未注册">
        <source>邮箱未注册</source>
        <translation>This e-mail address is not registered</translation>
    </message>
    <message id="新设备登录需要验证">
        <source>新设备登录需要验证</source>
        <translation>A new device must be verified</translation>
    </message>
    <message id="交易密码验证">
        <source>交易密码验证</source>
        <translation>Trade password</translation>
    </message>
    <message id="证券账户:">
        <source>证券账户:</source>
        <translation>Securities account:</translation>
    </message>
    <message id="交易密码:">
        <source>交易密码:</source>
        <translation>Trade password:</translation>
    </message>
    <message id="忘记交易密码">
        <source>忘记交易密码</source>
        <translation>Forgot trade password</translation>
    </message>
    <message id="检测到您的交易密码还是初始化状态，为了您的账户安全，请先修改交易密码">
        <source>检测到您的交易密码还是初始化状态，为了您的账户安全，请先修改交易密码</source>
        <translation>Your trade password is still the initial one. For the safety of your account, please change it first.</translation>
    </message>
    <message id="马上修改">
        <source>马上修改</source>
        <translation>Change now</translation>
    </message>
    <message id="由于您在新设备登录，需要输入交易密码以 进行设备校验">
        <source>由于您在新设备登录，需要输入交易密码以 进行设备校验</source>
        <translation>You are on a new device: enter your trade password to verify it.</translation>
    </message>
    <message id="密码验证超时，请稍候再试！">
        <source>密码验证超时，请稍候再试！</source>
        <translation>Password check timed out, please try again later!</translation>
    </message>
    <message id="因您长期未登录，为确保您的账户安全，请重新设置交易密码。">
        <source>因您长期未登录，为确保您的账户安全，请重新设置交易密码。</source>
        <translation>You have not logged in for a long time. For the safety of your account, please set a new trade password.</translation>
    </message>
    <message id="正在升级融资账户,请稍后重试！">
        <source>正在升级融资账户,请稍后重试！</source>
        <translation>The margin account is being upgraded, please try again later!</translation>
    </message>
    <message id="检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@">
        <source>检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@</source>
        <translation>Your futures account is locked after too many wrong passwords. Please call customer service to unlock it: %@</translation>
    </message>
    <message id="交易验证方式无效，请在安全设置中重新选择">
        <source>交易验证方式无效，请在安全设置中重新选择</source>
        <translation>The trade verification method is not valid; please choose it again in the security settings</translation>
    </message>
    <message id="风险提示">
        <source>风险提示</source>
        <translation>Risk disclosure</translation>
    </message>
    <message id="已阅读且完全理解揭示内容">
        <source>已阅读且完全理解揭示内容</source>
        <translation>I have read and fully understood the disclosure</translation>
    </message>
    <message id="继续">
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message id="您的证券账户已开通，请先设置交易密码">
        <source>您的证券账户已开通，请先设置交易密码</source>
        <translation>Your securities account is open; please set a trade password first</translation>
    </message>
    <message id="查询失败，请稍后重试">
        <source>查询失败，请稍后重试</source>
        <translation>The query failed, please try again later</translation>
    </message>
    <message id="自定义常用数量">
        <source>自定义常用数量</source>
        <translation>Custom quantities</translation>
    </message>
    <message id="交易账号或密码错误">
        <source>交易账号或密码错误</source>
        <translation>Wrong trade account or password</translation>
    </message>
    <message id="期货账户已锁定">
        <source>期货账户已锁定</source>
        <translation>The futures account is locked</translation>
    </message>
    <message id="未开通期货账户">
        <source>未开通期货账户</source>
        <translation>No futures account</translation>
    </message>
    <message id="交易密码仍为初始密码，请先修改">
        <source>交易密码仍为初始密码，请先修改</source>
        <translation>The trade password is still the initial one, please change it first</translation>
    </message>
    <message id="验证码已失效，请重新获取">
        <source>验证码已失效，请重新获取</source>
        <translation>The code has expired, please get a new one</translation>
    </message>
    <message id="新设备交易需要验证">
        <source>新设备交易需要验证</source>
        <translation>Trading on a new device must be verified</translation>
    </message>
    <message id="交易密码错误">
        <source>交易密码错误</source>
        <translation>Wrong trade password</translation>
    </message>
    <message id="密码重置">
        <source>密码重置</source>
        <translation>Reset Password</translation>
    </message>
    <message id="期货账户:">
        <source>期货账户:</source>
        <translation>Futures account:</translation>
    </message>
    <message id="密码风险提示">
        <source>密码风险提示</source>
        <translation>Password Risk Reminder</translation>
    </message>
    <message id="暂不修改">
        <source>暂不修改</source>
        <translation>Not Now</translation>
    </message>
    <message id="当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。">
        <source>当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。</source>
        <translation>Your trade password has been in use for more than 90 days. To keep it secure, we recommend changing it regularly.</translation>
    </message>
</context>
</TS>
